#pragma once

#include "tools/prelude.h"

namespace game {

class MergeTurret;

/// The turret templates of the folder "Turrets", loaded on first use.
namespace MergeTurretAccess {

void Init();
/// Level 1 first.
const std::vector<Ref<MergeTurret>>& TurretPrefabs();
/// Both are empty for a level that has no template.
Ref<MergeTurret> GetTurretPrefab(int level);
Ref<MergeTurret> InstantiateTurret(int level);

// The full marks of the shop's bars: the shortest cooldown, and the most damage in one cooldown.
float HighestTurretSpeed();
float HighestTurretPower();

}  // namespace MergeTurretAccess
}  // namespace game
