#pragma once

#include <functional>
#include <vector>

#include "tools/numbers/weighted_chance.h"
#include "tools/pools/object_pool.h"
#include "tools/prelude.h"
#include "tools/singletons/quill_singleton.h"

namespace game {

class FlyingCoin;
class MergeEnemy;

/// Pays for kills and estimates the player's income.
class RewardManager : public tools::QuillSingleton<RewardManager> {
 public:
  using OnMergeFunc = std::function<void(int newLevel)>;

  static void Describe(Schema<RewardManager>& schema);

  /// Pays for a dead enemy, once however often it is named.
  void PayForKill(Ref<Object> enemy, bool isBoss);
  static float calRewardCoin(bool isBoss);
  /// 1 gives a gem, 2 and 3 give coins; no change event is raised.
  static void Reword(int get);
  /// Puts a chest on a random empty pad and gives that pad, or none.
  static Ref<Object> AddChest();
  /// Keeps the beat of the timed chests, which the builder has replaced.
  static Routine RewardLoop();

  // Estimates (income_estimates.cpp).
  int GoldPerDamage() const { return _goldPerDamage; }
  float GetCoinReward(float damage) const;
  /// What the turrets on the pads are worth, as the HUD shows it.
  float GetTotalGoldPerSecond() const;
  static float GetWaveGoldPerSecond(int waveLevel);
  static float getPerSecondGold_60Level(int waveLevel);
  static float GetPotentialGoldPerSecond();
  /// These two throw unless the balancing maps of the progress have an entry for that level.
  float getTotalGoldPerSecondWithBaseLevel(int waveLevel) const;
  static float GetPotentialGoldPerSecondVirtualNextLevel(int waveLevel, bool useBase);

  /// Never below 0.
  static int maxValue(const std::vector<int>& levels);
  /// The highest level up to 30 that occurs twice, or -1.
  static int findCanMergeLevel(const std::vector<int>& nowLevels);
  /// What is left when every pair has been merged, lowest first.
  static std::vector<int> calFinalLevels(std::vector<int> nowLevels, const OnMergeFunc& onMerge = {});
  /// How many more turrets of the free-chest level it takes to reach `targetLevel`, and what they cost.
  static int calNeedCountToLevel(int waveLevel, int targetLevel);
  static float GetNeedGoldByLevel(int needLevel);

 private:
  void InternalInit() override;
  void OnEnemyDamaged(MergeEnemy& mergeEnemy, float damageAmount);

  int _goldPerDamage = 10;
  std::vector<int> _rewardChances = {100, 10, 1};
  tools::WeightedChanceGenerator<int> _rewardLevelChanceGenerator;
  Ref<FlyingCoin> _coin;
  std::shared_ptr<tools::ObjectPool<FlyingCoin>> _coinsPool;
  std::vector<Ref<Object>> _paidEnemies;
};

}  // namespace game
