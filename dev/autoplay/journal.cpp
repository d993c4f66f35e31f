/*
 * Notes how each stage goes by reading the running game after a frame. Watch opens a record when
 * the stage number changes, then has the enemies looked at on each call and the slower progress
 * once in a second's worth of frames, both writing to the newest record. Lost fights and fallen
 * zombies show only by comparison with the call before, so calls must not be skipped.
 */
#include "autoplay/journal.h"

#include <fmt/format.h>

#include <numeric>

#include "battle/enemies/damageable.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/merge_enemy.h"
#include "core/data/common.h"
#include "core/data/csv_data.h"
#include "core/progress/merge_progress.h"
#include "drive/driver.h"

namespace autoplay {

using engine::Time;
using game::MergeEnemyManager;
using game::MergeProgress;

void Journal::Watch() {
  const int stage = game::Common::CM_LevelNow();
  if (!_stages.empty()) _stages.back().seconds = Time::RealNow() - _stages.back().startedAt;
  if (_stages.empty() || _stages.back().stage != stage) {
    _stages.emplace_back().stage = stage;
    _stages.back().startedAt = Time::RealNow();
    // Otherwise a fight that ended together with the old stage would count as a loss in the new
    // one.
    _wasFighting = false;
  }
  WatchEnemies(_stages.back());
  if (Time::Frame() % drive::Driver::kFramesPerSecond == 0) WatchProgress(_stages.back());
}

void Journal::WatchEnemies(StageRecord& record) {
  MergeEnemyManager& waves = *MergeEnemyManager::instance();
  // exchange returns the earlier state and stores the present one, so this holds just on the call
  // that finds a fight ended within the same stage.
  if (std::exchange(_wasFighting, waves.IsFighting()) && !_wasFighting) {
    ++(waves.isInBossFight() ? record.bossesLost : record.wavesLost);
    record.bossSeconds = 0;
    // Zombies of the lost fight must not pass for fallen ones in the loop below.
    _zombies.clear();
  }
  for (const auto& zombie : std::exchange(_zombies, {})) {
    if (zombie && !zombie->GetDamageable().IsAlive()) record.falls.push_back(zombie->Location());
  }
  for (const auto& enemy : waves.Enemies()) {
    Meet(enemy->IsBoss() ? "boss" : "zombie", enemy->Level());
    if (!enemy->IsBoss()) _zombies.push_back(enemy);
    if (enemy->IsBoss() && enemy->canBeAttack()) record.bossSeconds += Time::Delta();
  }
}

void Journal::WatchProgress(StageRecord& record) {
  MergeProgress& progress = MergeProgress::Instance();
  record.highestRobot = progress.HighestUpgradeLevel();
  record.builder = progress.builderLevel();
  record.pads = static_cast<int>(drive::Slots().size());
  Meet("robot", record.highestRobot);
  Meet("map", progress.currentMapNub());
  for (int feature = 1; feature <= game::CSVData::functionsdata().count(); ++feature) {
    if (game::Common::checkFunctionOpen(feature)) Meet("feature", feature);
  }
}

// _met spans all stages, while firsts keeps the kind alone: robots 5 and 6 first seen in one stage
// leave a single "robot" there. A record must exist already.
void Journal::Meet(const std::string& kind, int which) {
  if (_met.emplace(kind, which).second) _stages.back().firsts.insert(kind);
}

std::string Journal::Table() const {
  std::string table =
      "| Stage | Reached, min | Took, min | Waves lost | Bosses lost | Boss fight, s | Zombies fall at | Robot | "
      "Builder | Pads | New |\n|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (size_t i = 0; i + 1 < _stages.size(); ++i) {
    const StageRecord& one = _stages[i];
    // The divisor is at least 1, so a stage without fallen zombies shows 0%.
    const double fall =
        std::accumulate(one.falls.begin(), one.falls.end(), 0.0) / std::max<size_t>(1, one.falls.size());
    table += fmt::format("| {} | {:.1f} | {:.1f} | {} | {} | {:.1f} | {:.0f}% | {} | {} | {} | {} |\n", one.stage,
                         one.startedAt / 60, one.seconds / 60, one.wavesLost, one.bossesLost, one.bossSeconds,
                         100 * fall, one.highestRobot, one.builder, one.pads, fmt::join(one.firsts, ", "));
  }
  return table;
}

}  // namespace autoplay
