/*
 * Loads the turret templates once, sorts them by level and works out the best cooldown and power
 * among them. Every query goes through Loaded(), so Init is not required first; it just moves the
 * loading to a chosen moment.
 */
#include "battle/turrets/turret_access.h"

#include "battle/turrets/merge_turret.h"
#include "engine/assets/templates.h"
#include "tools/timing/cooldown.h"

namespace game::MergeTurretAccess {
namespace {

struct Registry {
  std::vector<Ref<MergeTurret>> turretPrefabs;
  float speed = 0;
  float power = 0;
};

Static<std::optional<Registry>> registry;

const Registry& Loaded() {
  if (*registry) return **registry;
  Registry& loaded = registry->emplace(Registry{engine::LoadTemplates<MergeTurret>("Turrets")});
  std::ranges::stable_sort(loaded.turretPrefabs, {}, [](const auto& turret) { return turret->Level(); });
  for (const Ref<MergeTurret>& turret : loaded.turretPrefabs) {
    const float cooldown = turret->GetCooldown().CooldownTime();
    // Zero means that no cooldown is taken yet. With cooldowns of 0.5 and 0.2 seconds and 40 and
    // 90 damage per second, speed becomes 0.2 and power 20, each from a different turret.
    if (loaded.speed == 0 || cooldown < loaded.speed) loaded.speed = cooldown;
    loaded.power = std::max(loaded.power, cooldown * turret->DamagePerSecond());
  }
  return loaded;
}

}  // namespace

void Init() {
  Loaded();
  engine::LogInfo("Merge turret access initialized.");
}

const std::vector<Ref<MergeTurret>>& TurretPrefabs() { return Loaded().turretPrefabs; }

Ref<MergeTurret> GetTurretPrefab(int level) {
  // The level is used as a position in the sorted list, so the templates' levels must run from 1
  // without gaps or repeats.
  return level >= 1 && level <= std::ssize(TurretPrefabs()) ? TurretPrefabs()[level - 1] : nullptr;
}

Ref<MergeTurret> InstantiateTurret(int level) {
  const Ref<MergeTurret> source = GetTurretPrefab(level);
  return source ? &engine::Instantiate(*source) : nullptr;
}

float HighestTurretSpeed() { return Loaded().speed; }

float HighestTurretPower() { return Loaded().power; }

}  // namespace game::MergeTurretAccess
