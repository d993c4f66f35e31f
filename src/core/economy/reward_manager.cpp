/*
 * Pays coins for killed enemies and puts free chests on the board. Each hit reported by the enemy
 * manager reaches `OnEnemyDamaged`; if the enemy is dead, `PayForKill` pays it once, with the
 * amount from `calRewardCoin`. `_paidEnemies` is the memory that keeps later hits from paying
 * again.
 */
#include "core/economy/reward_manager.h"

#include "battle/enemies/damageable.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/merge_enemy.h"
#include "core/data/common.h"
#include "core/economy/economy_data.h"
#include "core/economy/pads.h"
#include "core/economy/treasure_chest_control.h"
#include "core/economy/turbo_managers.h"
#include "core/progress/merge_progress.h"
#include "sdk/haptics.h"
#include "ui/hud/flying_coin.h"

namespace game {

void RewardManager::Describe(Schema<RewardManager>& schema) {
  schema.Field("_goldPerDamage", &RewardManager::_goldPerDamage)
      .Field("_coin", &RewardManager::_coin)
      .Field("_rewardChances", &RewardManager::_rewardChances);
}

void RewardManager::InternalInit() {
  if (const auto waves = MergeEnemyManager::instance())
    waves->EnemyDamaged.Subscribe(this, &RewardManager::OnEnemyDamaged);
  if (_coin) _coinsPool = tools::ObjectPool<FlyingCoin>::GetOrCreatePool(_coin);
  // The place in the list is the level: weights {70, 20} give level 1 a weight of 70 and level 2 a
  // weight of 20.
  for (int level = 1; const int weight : _rewardChances) {
    _rewardLevelChanceGenerator.AddChance({static_cast<float>(weight), level++});
  }
}

void RewardManager::OnEnemyDamaged(MergeEnemy& mergeEnemy, float /*damageAmount*/) {
  if (!mergeEnemy.GetDamageable().IsAlive()) PayForKill(mergeEnemy.GetObject(), mergeEnemy.IsBoss());
}

void RewardManager::PayForKill(Ref<Object> enemy, bool isBoss) {
  // Shots that were already in the air still land on a dead enemy.
  std::erase_if(_paidEnemies, [](const auto& paid) { return !paid; });
  // An enemy stays on the list until its reference turns empty, which the line above clears out,
  // so the list doesn't grow with every kill.
  if (std::ranges::find(_paidEnemies, enemy) != _paidEnemies.end()) return;
  _paidEnemies.push_back(enemy);
  MergeProgress::Instance().ChangeGold(calRewardCoin(isBoss));
}

float RewardManager::calRewardCoin(bool isBoss) {
  constexpr int kBossCoins = 5;
  constexpr int kZombieCoins = 2;
  // The halving drops the remainder: at level 7 a boss pays 5 * 3 = 15 and a zombie 2 * 3 = 6. At
  // level 1 the product is 0, and the minimum of 1 applies. The boost doubles after that, so the
  // least it pays is 2.
  const int coins = std::max(1, (isBoss ? kBossCoins : kZombieCoins) * (Common::CM_LevelNow() / 2));
  const auto boost = CoinTurboManager::instance();
  return static_cast<float>(boost && boost->IsDoubled ? 2 * coins : coins);
}

// 1 gives a gem, stopping at the type's limit, 2 gives 5000 coins and 3 gives 10000; other values
// change nothing.
void RewardManager::Reword(int get) {
  MergeProgress& progress = MergeProgress::Instance();
  if (get == 1) progress.Gems = tools::SaturatingAdd(progress.Gems, 1);
  if (get == 2) progress.SetGold(progress.Gold() + 5000);
  if (get == 3) progress.SetGold(progress.Gold() + 10000);
}

Ref<Object> RewardManager::AddChest() {
  const auto pad = PlaceOnEmptyPad(EconomyData::GetFreeChestLevel(), true);
  // On a full board there is no pad, so no vibration, and the caller receives the empty reference.
  if (pad) sdk::Haptic();
  return pad;
}

Routine RewardManager::RewardLoop() {
  for (;;) {
    const int seconds = engine::Random().Range(Common::CM_MinimumTimeForChest, Common::CM_MaximumTimeForChest);
    co_await engine::Seconds(static_cast<float>(seconds));
  }
}

}  // namespace game
