#pragma once

#include "battle/skills/skill.h"
#include "core/framework/template_pool.h"
#include "engine/tweens/curve.h"
#include "tools/prelude.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class Damageable;
class MergeTurret;
class PooledParticleSystem;

/// Everything that one launch of a projectile is given.
struct Shot {
  /// A straight shot of the main cannon's kind, which blasts the area when it lands on the ground.
  static Shot FromCannon(const Vec3& origin, const Vec3& target, Ref<Object> targetTransform, float damage);

  Vec3 origin{0};
  Vec3 target{0};
  /// With these two it follows an enemy and hits it; without them it lands on `target`.
  Ref<Object> targetTransform;
  Ref<Damageable> targetDamageable;
  float damage = 0;
  /// Flies in an arc.
  bool isSlerped = false;
  float projectileSpeed = 1;
  /// Without keys it flies at an even pace.
  engine::Curve progressionCurve;
  int turrutLevel = 0;
  bool forceBeAttack = false;
  /// Carries the skill of `turrutLevel`.
  bool bskill = false;
  /// Comes from the main cannon.
  bool zhupao = false;
};

/// Something pooled that a turret or the main cannon throws at enemies.
class ProjectileFxBase : public Quorin::RecycleItem {
 public:
  static void Describe(Schema<ProjectileFxBase>& schema);

  virtual void Fire(Shot shot) = 0;

  /// Flies on real time.
  bool unscaleTime = false;

 protected:
  /// Shows the impact on the enemy of that aim point, or else where the projectile is.
  void playEffect(Ref<Object> aimPoint, const Quat& rotation) const;

 private:
  Ref<PooledParticleSystem> _impactFxPrefab;
};

/// A projectile that flies to its target and hits on arrival.
class ProjectileFx : public ProjectileFxBase {
 public:
  static void Describe(Schema<ProjectileFx>& schema);

  void Fire(Shot shot) override;

 private:
  void OnEnable() override { parseTime = 0; }
  void OnFrame() override;
  Routine Fly(Shot shot);
  void Place(Shot& shot, float progress);
  void Arrive(const Shot& shot);

  /// A drone ("wurenji") fired it.
  bool isWuRenji = false;
  /// Real time since it was taken or launched.
  float parseTime = 0;
};

/// A beam. Once a second it deals its turret's damage to the enemy it was last aimed at, also while it is not shown.
class ProjectileFxLinear : public ProjectileFxBase {
 public:
  void Fire(Shot shot) override;
  void setFromTO(Ref<Object> from, Ref<Object> to);
  /// Redraws it, unless it is stopped.
  void setFromTO2(Ref<Object> from, Ref<Object> to);
  void setTargetDamageAble(Ref<Damageable> damageable);
  void setTurret(Ref<MergeTurret> owner) { turret = owner; }
  void stop() { ready = false; }
  void hide();
  void damage(float value);

  bool isDoubleBullet = false;

 private:
  void OnDisable() override;
  void OnFrame() override;
  bool HasLiveEnds() const;
  void DrawLine(const Vec3& from, const Vec3& to);
  void Tick();

  Ref<Damageable> _targetDamageable;
  Ref<Object> currentPos_Turret, currentPos_zombie;
  Ref<MergeTurret> turret;
  /// It is shown.
  bool ready = true;
  /// Game time since it last dealt damage.
  float parseTime = 0;
};

/// Holds the projectile ("zidan") and the hit effects of each skill.
class ZidanGlobalPrefabs : public Component {
 public:
  using ZiDan = Ref<ProjectileFxBase>;

  static inline Ref<ZidanGlobalPrefabs> Instance;

  static void Describe(Schema<ZidanGlobalPrefabs>& schema);

  Ref<ProjectileFxBase> TakeSkillShot(Skill::eType type) const;
  Ref<ProjectileFxBase> getPosionZidan() const { return TakeSkillShot(Skill::eType::ePoison); }
  Ref<ProjectileFxBase> getFireZidan() const { return TakeSkillShot(Skill::eType::eFire); }
  Ref<ProjectileFxBase> getThrundZidan() const { return TakeSkillShot(Skill::eType::eThunder); }
  Ref<ProjectileFxBase> getCoinZidan() const { return TakeSkillShot(Skill::eType::eRewardCoin); }
  Ref<ProjectileFxBase> getIceZidan() const { return TakeSkillShot(Skill::eType::eIce); }

  std::vector<Ref<engine::ParticleSystem>> iceHits;
  Ref<engine::ParticleSystem> thunderHit, fireHit, coinHit;

 private:
  void OnCreate() override { Instance = this; }

  ZiDan ZidanPoison, ZidanFire, ZidanThrund, ZidanCoin, ZidanIce;
};

/// The point `t` of the way from one vector to another, turning about the origin while its length blends.
Vec3 SphericalBlend(const Vec3& from, const Vec3& to, float t);

}  // namespace game
