/*
 * Models turret income from the "output_gold_second" column, in two calculations that share only
 * `OutputOf` and the limits of 16 slots and level 30. `BalancingDump` plays a board forward, with
 * `MergeSweep` joining equal turrets after each drop. `InitLevelData` plays no board: it sums a
 * rising output over a shrinking number of slots.
 */
#include "core/data/balancing.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "core/data/csv_data.h"
#include "engine/base/log.h"

namespace game {
namespace {

constexpr int kSlots = 16;
constexpr int kTopLevel = 30;

using Board = std::array<int, kSlots>;

// The level is also the row number. An empty slot has level 0, and `CSV` reads row 0 as zero.
double OutputOf(int level) { return CSVData::mechadata().getDecimal(level, "output_gold_second"); }

/// True when any pair merged.
bool MergeSweep(Board& slots) {
  bool merged = false;
  for (int& kept : slots) {
    for (int& other : slots) {
      // Level 30 never merges, so no slot passes `kTopLevel`.
      if (&kept == &other || kept != other || kept == 0 || kept == kTopLevel) continue;
      // The raised slot goes on comparing with its new level, but slots it has already passed wait
      // for another sweep. That is why the caller repeats until nothing merges.
      ++kept;
      other = 0;
      merged = true;
    }
  }
  return merged;
}

}  // namespace

std::string BalancingDump() {
  constexpr int kSteps = 500;
  constexpr int kFirstLevel = 6;
  constexpr int kDropBelowTop = 3;
  Board slots{kFirstLevel};
  std::string text;
  for (int step = 0; step < kSteps; ++step) {
    // The first slot holds 6, so the first drop is a 3. The second step adds another 3, and the
    // pair becomes a 4: 6,4. A full board without a pair gets no drop.
    if (const auto empty = std::ranges::find(slots, 0); empty != slots.end()) *empty = slots[0] - kDropBelowTop;
    while (MergeSweep(slots)) continue;
    double output = 0;
    for (const int level : slots) output += OutputOf(level);
    fmt::format_to(std::back_inserter(text), "{0},{1:.0f},{1:.0f},1,20,0.1,30,1,0,0,{2},\r\n", step + 2, output,
                   fmt::join(slots, ","));
  }
  return text;
}

std::array<double, Common::MAXLEVEL> Common::InitLevelData() {
  std::array<double, MAXLEVEL> CM_LEVELHP{};
  CM_LEVELHP[0] = CM_LEVELHP[1] = kSlots * OutputOf(1);
  int next = 3;
  int round = 2;
  int roll = 5;
  int idleSlots = 0;
  for (int level = 2; level < MAXLEVEL; ++level) {
    CM_LEVELHP[level] = CM_LEVELHP[level - 1] + (kSlots - idleSlots) * OutputOf(roll - 4);
    // Each stretch is one level longer than the last: levels 2 and 3 add 16 slots of level 1
    // output, 4 to 6 add 15 of level 2, and 7 to 10 add 14 of level 3.
    if (level >= next) {
      next = level + ++round;
      roll = std::min(kTopLevel, roll + 1);
      idleSlots = std::min(kSlots - 1, idleSlots + 1);
    }
    engine::LogInfo("###HPTEST### LEVEL{} next{} round{} roll{}", level, next, round, roll);
  }
  return CM_LEVELHP;
}

}  // namespace game
