/*
 * Answers a turret's `Fired` event with projectiles, beams or barrel spin. The base class passes
 * each shot on to `ActivateAtActiveTarget`, where the projectile effect chooses a skill shot,
 * beams, a double volley or a plain one. `Aim` builds a `Shot` from the turret's current state,
 * and `Launch` sends a copy from each muzzle. The muzzles belong to the weapon the turret selected
 * last, so `MergeTurret::Fire` must have selected one first.
 */
#include "battle/turrets/fire_effects.h"

#include "battle/effects/pooled_effects.h"
#include "battle/enemies/damageable.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/merge_enemy.h"
#include "battle/skills/skill_console.h"
#include "battle/turrets/merge_turret.h"
#include "battle/turrets/projectiles.h"
#include "core/boot/level_switch.h"
#include "core/progress/merge_progress.h"
#include "tools/timing/cooldown.h"

namespace game {
namespace {

/// A turret that is dragged past the fence fires double.
constexpr float kFenceLine = 18;
constexpr float kSkillSpeedScale = 3;
constexpr float kIceSpeedScale = 1.3f;
/// Where a skill lands when there is nothing to aim at, from the map's origin.
const Vec3 kMidfield{0, 0, 50};

}  // namespace

void MergeTurretFireEffectBase::OnCreate() {
  Turret = GetComponent<MergeTurret>();
  Turret->Fired.Subscribe(this, &MergeTurretFireEffectBase::OnFired);
}

// The console is looked up on every shot because `setupSkillConsle` may add it after this effect
// was created.
void MergeTurretFireEffectBase::OnFired() {
  const Ref<SkillConsle> console = GetComponent<SkillConsle>();
  ActivateAtActiveTarget(Turret->turret_times, Turret->xuanyunX, console && console->PlayingSkill);
}

void GattlingMergeMergeTurretFireEffectBase::Describe(Schema<GattlingMergeMergeTurretFireEffectBase>& schema) {
  using Self = GattlingMergeMergeTurretFireEffectBase;
  schema.Field("_barrelTransform", &Self::_barrelTransform).Field("_rotationPerShot", &Self::_rotationPerShot);
  schema.Field("_rotationSpeed", &Self::_rotationSpeed);
}

// Works off the turn that shots have added up, at a limited speed. With the defaults a shot adds
// 20 degrees, which take 20 / 180, about 0.11 seconds; quicker shots pile up, and the barrel spins
// on after the last.
void GattlingMergeMergeTurretFireEffectBase::OnFrame() {
  if (!_barrelTransform || _rotationAmount <= 0) return;
  const float turn = std::min(_rotationAmount, _rotationSpeed * Time::Delta());
  _barrelTransform->Rotate({0, 0, turn});
  _rotationAmount -= turn;
}

void MergeTurretProjectileEffect::ActivateAtActiveTarget(float times, float, bool bSkill) {
  // Read before any launch, because `getZidanByIndex` picks the skill projectile by it. At a level
  // without a skill, a skill shot fires nothing.
  CashSkill = MergeProgress::Instance().getSkill(Turret->Level());
  const bool pastFence = Turret->isTouchFly && Position().z > kFenceLine;
  if (bSkill) {
    if (CashSkill) Shoot(times, 1, CashSkill->skillType == Skill::eType::eIce ? kIceSpeedScale : 1, true);
  } else if (_projectile.As<ProjectileFxLinear>()) {
    attackConst(pastFence);
  } else if (pastFence) {
    SkillDoubleShoot(1, false);
  } else {
    Shoot(times, 1, 1, false);
  }
}

// Spreads the damage of the cycle and its cooldown over all its projectiles. At 70 damage a
// second, with a cooldown of 1, `times` of 1, two shots and two muzzles, each carries 70 * 2 / 4 =
// 35.
Shot MergeTurretProjectileEffect::Aim(float times, bool skill, const Vec3& fallback) const {
  const auto projectilesPerCycle = static_cast<float>(Turret->fireTimes * Turret->ProjectileSpawnTransform().size());
  Shot shot{.target = fallback,
            .damage = Turret->DamagePerSecond() * (Turret->GetCooldown().CooldownTime() + times) / projectilesPerCycle,
            .isSlerped = _isSlerped,
            .projectileSpeed = _projectileSpeed,
            .progressionCurve = _progressionCurve,
            .turrutLevel = Turret->Level(),
            .forceBeAttack = Turret->beForceAttack,
            .bskill = skill};
  if (const Ref<MergeEnemy> enemy = Turret->FirstTarget()) {
    shot.target = getAttackPos(*enemy);
    shot.targetTransform = enemy->AimTransform();
    shot.targetDamageable = enemy->GetDamageable();
  }
  return shot;
}

// The shot is a copy, so setting the origin leaves the caller's shot unchanged for the next
// muzzle.
void MergeTurretProjectileEffect::Launch(Shot shot, const Vec3& origin) const {
  const Ref<ProjectileFxBase> projectile = getZidanByIndex(shot.bskill);
  projectile->unscaleTime = Turret->unscaledTime;
  shot.origin = origin;
  projectile->Fire(std::move(shot));
}

void MergeTurretProjectileEffect::LaunchFromEachMuzzle(const Shot& shot) const {
  for (const Ref<Object>& muzzle : Turret->ProjectileSpawnTransform()) Launch(shot, muzzle->Position());
}

void MergeTurretProjectileEffect::Shoot(float times, float damageScale, float speedScale, bool skill) {
  if (!skill && !Turret->FirstTarget()) return;
  Shot shot = Aim(times, skill, LevelSwitch::instance->currentLevel->GetObject().LocalToWorld(kMidfield));
  shot.damage *= damageScale;
  // A speed of 50 becomes 150 for a skill, and 195 for an ice skill.
  shot.projectileSpeed *= speedScale * (skill ? kSkillSpeedScale : 1);
  LaunchFromEachMuzzle(shot);
}

void MergeTurretProjectileEffect::attackNormal(float times, bool skill) {
  if (!Turret->FirstTarget()) return;
  Shot shot = Aim(times, skill, Vec3(0));
  shot.damage /= static_cast<float>(Turret->mIWeapons().size());
  LaunchFromEachMuzzle(shot);
}

void MergeTurretProjectileEffect::SkillDoubleShoot(float times, bool skill) {
  constexpr float kSpread = 0.5f;
  constexpr float kFollowUpSeconds = 0.1f;
  const Shot shot = Aim(times, skill, Turret->cashTargetEnemyPosition);
  // With a target, the first muzzle's round is shifted by -0.5 and the others by +0.5; without
  // one, the shift stays 0.
  float sideways = shot.targetDamageable ? -kSpread : 0;
  for (const Ref<Object>& muzzle : Turret->ProjectileSpawnTransform()) {
    Launch(shot, muzzle->Position() + engine::kRight * sideways);
    sideways = std::abs(sideways);
  }
  // The second round goes where the first was aimed, and hurts whichever enemy the turret then has in its sights.
  CallAfter(kFollowUpSeconds, [this, shot] {
    const Ref<MergeEnemy> enemy = Turret->FirstTarget();
    if (!enemy) return;
    Shot again = shot;
    again.targetTransform = nullptr;
    // A first volley without an enemy has no damageable, and the second then gets none either,
    // even if an enemy has come into sight since.
    if (again.targetDamageable) again.targetDamageable = enemy->GetDamageable();
    LaunchFromEachMuzzle(again);
  });
}

// Beams are kept from shot to shot and only added to, until each muzzle has one. Without an enemy
// they keep their last aim. The cast relies on the caller having found `_projectile` to be linear.
void MergeTurretProjectileEffect::attackConst(bool isDoubleBullet) {
  const std::vector<Ref<Object>>& muzzles = Turret->ProjectileSpawnTransform();
  while (projectileFxBasesLinears.size() < muzzles.size()) {
    projectileFxBasesLinears.push_back(getZidan1().As<ProjectileFxLinear>());
  }
  Turret->lines = projectileFxBasesLinears;

  const Ref<MergeEnemy> enemy = Turret->FirstTarget();
  for (size_t i = 0; enemy && i < muzzles.size(); ++i) {
    ProjectileFxLinear& beam = *projectileFxBasesLinears[i];
    beam.setFromTO(muzzles[i], enemy->AimTransform());
    beam.setTargetDamageAble(enemy->GetDamageable());
    beam.setTurret(Turret);
    beam.isDoubleBullet = isDoubleBullet;
  }
}

// The beams outlive single shots, so they are recycled here; those already inactive are skipped.
void MergeTurretProjectileEffect::OnDestroy() {
  for (const Ref<ProjectileFxLinear>& beam : projectileFxBasesLinears) {
    if (beam && beam->GetObject().IsActive()) beam->Recycle();
  }
}

// Null when there are no enemies; among equals the first wins.
Ref<MergeEnemy> MergeTurretProjectileEffect::FindMaxHPEnemy() {
  const auto& enemies = MergeEnemyManager::instance()->Enemies();
  const auto life = [](const Ref<MergeEnemy>& enemy) { return enemy->GetDamageable().CurrentLife; };
  return enemies.empty() ? nullptr : *std::ranges::max_element(enemies, {}, life);
}

Vec3 MergeTurretProjectileEffect::getAttackPos(const MergeEnemy& enemy) { return enemy.AimTransform()->Position(); }

Ref<ProjectileFxBase> MergeTurretProjectileEffect::getZidan1() const { return TakeFromPool(_projectile); }

Ref<ProjectileFxBase> MergeTurretProjectileEffect::getZidan2() const { return TakeFromPool(_projectile2); }

Ref<ProjectileFxBase> MergeTurretProjectileEffect::getZidanByIndex(bool skill) const {
  if (skill && CashSkill) return ZidanGlobalPrefabs::Instance->TakeSkillShot(CashSkill->skillType);
  // Event 0 of the cycle fires the first projectile, later events the second if the builder set
  // one.
  return Turret->zidanIndex > 0 && _projectile2 ? getZidan2() : getZidan1();
}

}  // namespace game
