/*
 * Estimates coins per second for the turrets on the pads, for the inventory, for a wave level and
 * for a board merged as far as it will go. The last of these starts from a stored list of levels,
 * adds free-chest turrets, runs `calFinalLevels` over the result and sums what is left.
 * `calNeedCountToLevel` supplies the number of turrets for that estimate and for the cost in
 * `GetNeedGoldByLevel`. These functions pay nothing and leave the progress unchanged.
 */
#include <algorithm>

#include "battle/board/turret_pad.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/turrets/merge_turret.h"
#include "core/economy/economy_manager.h"
#include "core/economy/pads.h"
#include "core/economy/reward_manager.h"
#include "core/progress/merge_progress.h"

namespace game {
namespace {

using tools::RoundHalfToEven;

// The search for pairs starts here, so two turrets of level 30 still merge into a 31, but two of
// level 31 stay apart.
constexpr int kHighestSimulatedMerge = 30;
/// A wave is reckoned as three turrets' earnings.
constexpr float kWaveFactor = 3;

float Earnings(int level) { return EconomyManager::instance()->GetUnitEarnings(level); }

}  // namespace

// Damage is rounded before it is multiplied, with halves going to the even number: at 3 coins per
// damage, 2.5 pays 6 and 3.5 pays 12.
float RewardManager::GetCoinReward(float damage) const {
  return RoundHalfToEven(damage) * static_cast<float>(_goldPerDamage);
}

float RewardManager::GetTotalGoldPerSecond() const {
  float total = 0;
  for (const Ref<MergeTurretBase>& pad : OccupiedPads()) total += GetCoinReward(pad->ActiveTurret->DamagePerSecond());
  return total;
}

float RewardManager::GetWaveGoldPerSecond(int waveLevel) { return RoundHalfToEven(Earnings(waveLevel)) * kWaveFactor; }

// Two wave levels share one turret level. Wave level 9 gives level 5 exactly; 10 also gives 5 but
// takes the midpoint between the earnings of 5 and 6.
float RewardManager::getPerSecondGold_60Level(int waveLevel) {
  const int level = (waveLevel + 1) / 2;
  const float towardsNext = (waveLevel + 1) % 2 == 0 ? 0.0f : 0.5f;
  return RoundHalfToEven(engine::Lerp(Earnings(level), Earnings(level + 1), towardsNext)) * kWaveFactor;
}

float RewardManager::GetPotentialGoldPerSecond() {
  float total = 0;
  for (const auto& [slot, data] : MergeProgress::Instance().InventoryData) {
    // A turret still in its chest earns nothing yet.
    if (!data.IsInChest) total += RoundHalfToEven(Earnings(data.Level));
  }
  return total;
}

float RewardManager::getTotalGoldPerSecondWithBaseLevel(int waveLevel) const {
  float total = 0;
  for (const int level : MergeProgress::Instance().level_turrestBaseList_Map.at(waveLevel))
    total += GetCoinReward(Earnings(level));
  return total;
}

float RewardManager::GetPotentialGoldPerSecondVirtualNextLevel(int waveLevel, bool useBase) {
  const MergeProgress& progress = MergeProgress::Instance();
  // A copy, so the added turrets don't reach the stored list.
  std::vector<int> levels = progress.level_turrestBaseList_Map.at(waveLevel);
  const int needed = calNeedCountToLevel(0, waveLevel + 1);
  const auto waves = MergeEnemyManager::instance();
  const auto waited = static_cast<float>(progress.level_virtualCount_Map.at(waveLevel));
  const float share =
      waves->curveLevel.Evaluate(std::min(waited / static_cast<float>(waves->LevelSlipCount.at(waveLevel)), 1.0f));
  // The curve decides what share of the needed turrets has arrived, by how far the wait has come,
  // counted up to 1. With 32 needed and a share of 0.5, 16 are added; `useBase` holds that to a
  // fifth, 6.
  const int added = std::min(useBase ? needed / 5 : needed, engine::ToInt(share * static_cast<float>(needed)));
  levels.insert(levels.end(), std::max(0, added), EconomyData::GetFreeChestLevel());
  float total = 0;
  for (const int level : calFinalLevels(std::move(levels))) total += RoundHalfToEven(Earnings(level));
  return total;
}

int RewardManager::maxValue(const std::vector<int>& levels) {
  // `std::ranges::max` must not be given an empty range.
  return levels.empty() ? 0 : std::max(0, std::ranges::max(levels));
}

int RewardManager::findCanMergeLevel(const std::vector<int>& nowLevels) {
  for (int level = kHighestSimulatedMerge; level >= 1; --level) {
    if (std::ranges::count(nowLevels, level) >= 2) return level;
  }
  return -1;
}

// Merges the highest pair first until no pair is left. {1, 1, 2} becomes {2, 2} and then {3}, with
// `onMerge` told 2 and then 3. Each merge shortens the list by one, so the loop ends.
std::vector<int> RewardManager::calFinalLevels(std::vector<int> nowLevels, const OnMergeFunc& onMerge) {
  for (int level = 0; (level = findCanMergeLevel(nowLevels)) != -1;) {
    nowLevels.erase(std::ranges::find(nowLevels, level));
    *std::ranges::find(nowLevels, level) = level + 1;
    if (onMerge) onMerge(level + 1);
  }
  std::ranges::sort(nowLevels);
  return nowLevels;
}

// Doubles with each level: from a free-chest level of 5, a target of 9 gives 2^(9-5-1) = 8 and a
// target of 10 gives 16.
int RewardManager::calNeedCountToLevel(int /*waveLevel*/, int targetLevel) {
  return engine::ToInt(std::exp2(targetLevel - EconomyData::GetFreeChestLevel() - 1));
}

float RewardManager::GetNeedGoldByLevel(int needLevel) {
  const int level = EconomyData::GetFreeChestLevel();
  const int bought = MergeProgress::Instance().GetPurchaseAmount(level);
  const int needed = calNeedCountToLevel(0, needLevel);
  float total = 0;
  // The number needed grows so fast that the total may pass the range of a float; once it is
  // infinite, further prices can't change it.
  for (int i = 0; i < needed && std::isfinite(total); ++i)
    total += EconomyManager::GetAlteredUnitPrice(level, bought + i + 1);
  return total;
}

}  // namespace game
