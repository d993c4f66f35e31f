/*
 * Deals targets out to the turrets by distance from originPos, and takes a mission's enemy life
 * from the shared formula in Common.
 */
#include "battle/enemies/difficulty.h"

#include "battle/board/turret_pad.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/turrets/merge_turret.h"
#include "core/data/common.h"

namespace game {

void ChooseEnemyManager::TurrentPickEnemy() const {
  const auto enemies = MergeEnemyManager::instance()->EnemiesNearest(originPos->Position(), true);
  if (enemies.empty()) return;
  size_t next = 0;
  for (const Ref<MergeTurretBase>& pad : TurretManager::instance()->Turretbases()) {
    // Only pads with a turret use up an enemy, and the list wraps: three enemies and five turrets
    // give 0, 1, 2, 0, 1.
    if (pad->ActiveTurret) pad->ActiveTurret->TargetedEnemy = {enemies[next++ % enemies.size()]};
  }
}

void DifficultyManager::Describe(Schema<DifficultyManager>& schema) {
  schema.Field("_unitMovementMultiplier", &DifficultyManager::_unitMovementMultiplier);
}

float MissionData::GetEnemyLife(bool isElite) const {
  return Common::GetEnemyLife(missionLevel, isElite, BossMission());
}

}  // namespace game
