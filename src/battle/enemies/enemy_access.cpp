/*
 * Loads the enemy templates once, splits them into zombies and bosses, and makes new enemies from
 * them. Every maker goes through Loaded, which fills the registry on the first call, and then
 * through Make, which settles the index.
 */
#include "battle/enemies/enemy_access.h"

#include "battle/enemies/merge_enemy.h"
#include "engine/assets/templates.h"
#include "engine/base/random.h"

namespace game::MergeEnemyAccess {
namespace {

using Templates = std::vector<Ref<MergeEnemy>>;

struct Registry {
  Templates zombies, bosses;
};

Static<std::optional<Registry>> registry;

const Registry& Loaded() {
  if (*registry) return **registry;
  Templates all = engine::LoadTemplates<MergeEnemy>("Enemies");
  // Sorting before the split leaves both lists in order of Level, and equal levels keep their
  // loading order.
  std::ranges::stable_sort(all, {}, [](const auto& enemy) { return enemy->Level(); });
  Registry& loaded = registry->emplace();
  for (const Ref<MergeEnemy>& enemy : all) (enemy->IsBoss() ? loaded.bosses : loaded.zombies).push_back(enemy);
  return loaded;
}

MergeEnemy& Make(const Templates& templates, int index) {
  // With five templates, index 7 becomes 4 and -1 becomes 0. An empty list also ends at 0, where
  // at() throws.
  return engine::Instantiate(*templates.at(std::max(0, std::min<int>(index, std::ssize(templates) - 1))));
}

MergeEnemy& MakeAny(const Templates& templates) {
  return Make(templates, engine::Random().Range(0, static_cast<int>(templates.size())));
}

}  // namespace

bool IsInitiated() { return !Loaded().zombies.empty(); }

MergeEnemy& InstantiateEnemy(int index) { return Make(Loaded().zombies, index); }

MergeEnemy& InstantiateBoss(int index) { return Make(Loaded().bosses, index); }

MergeEnemy& SpawnRandomEnemy() { return MakeAny(Loaded().zombies); }

MergeEnemy& SpawnRandomBoss() { return MakeAny(Loaded().bosses); }

MergeEnemy& SpawnReviveBoss() {
  // The first boss is used if none has that level; among several, the last one wins.
  int index = 0;
  for (int i = 0; i < std::ssize(Loaded().bosses); ++i) {
    if (Loaded().bosses[i]->Level() == *bossType) index = i;
  }
  return InstantiateBoss(index);
}

}  // namespace game::MergeEnemyAccess
