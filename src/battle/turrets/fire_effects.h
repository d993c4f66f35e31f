#pragma once

#include "battle/skills/skill.h"
#include "engine/tweens/curve.h"
#include "tools/prelude.h"

namespace game {

class MergeEnemy;
class MergeTurret;
class ProjectileFxBase;
class ProjectileFxLinear;
struct Shot;

/// Answers every shot of the turret on its object.
class MergeTurretFireEffectBase : public Component {
 public:
  /// `times` is the length of the shot cycle.
  virtual void ActivateAtActiveTarget(float times, float xuanyunX, bool bSkill) = 0;

 protected:
  Ref<MergeTurret> Turret;

 private:
  void OnCreate() override;
  void OnFired();
};

/// Spins a barrel a little further with each shot.
class GattlingMergeMergeTurretFireEffectBase : public MergeTurretFireEffectBase {
 public:
  static void Describe(Schema<GattlingMergeMergeTurretFireEffectBase>& schema);

  void ActivateAtActiveTarget(float, float, bool) override { _rotationAmount += _rotationPerShot; }

 private:
  void OnFrame() override;

  Ref<Object> _barrelTransform;
  float _rotationPerShot = 20;
  float _rotationSpeed = 180;
  float _rotationAmount = 0;
};

/// Fires the turret's projectiles or aims its beams. A cycle's shots share the damage of that cycle and its cooldown.
class MergeTurretProjectileEffect : public MergeTurretFireEffectBase {
 public:
  void ActivateAtActiveTarget(float times, float xuanyunX, bool bSkill) override;

  /// One projectile from each muzzle of the current weapon.
  void Shoot(float times, float damageScale, float speedScale, bool skill);
  void SkillDamageShoot(float times, bool skill) { Shoot(times, 1.2f, 1, skill); }
  /// A volley whose damage is also shared between the weapons.
  void attackNormal(float times, bool skill);
  /// Two volleys, a tenth of a second apart.
  void SkillDoubleShoot(float times, bool skill);
  void attackConst(bool isDoubleBullet);

  static Ref<MergeEnemy> FindMaxHPEnemy();
  static Vec3 getAttackPos(const MergeEnemy& enemy);
  Ref<ProjectileFxBase> getZidan1() const;
  Ref<ProjectileFxBase> getZidan2() const;
  Ref<ProjectileFxBase> getZidanByIndex(bool skill) const;

  // Set by the builder. A `ProjectileFxLinear` as the first projectile makes a beam turret.
  Ref<ProjectileFxBase> _projectile, _projectile2;
  bool _isSlerped = false;
  float _projectileSpeed = 50;
  engine::Curve _progressionCurve;

 private:
  void OnDestroy() override;
  /// A shot at the first target or, when there is none, at `fallback`.
  Shot Aim(float times, bool skill, const Vec3& fallback) const;
  void Launch(Shot shot, const Vec3& origin) const;
  void LaunchFromEachMuzzle(const Shot& shot) const;

  std::vector<Ref<ProjectileFxLinear>> projectileFxBasesLinears;
  const Skill* CashSkill = nullptr;
};

}  // namespace game
