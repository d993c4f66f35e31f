#pragma once

#include "battle/turrets/weapons.h"
#include "tools/prelude.h"

namespace engine {
class Animator;
}
namespace tools {
class Cooldown;
}

namespace game {

class AnimatorPlayer;
class MergeEnemy;
class MergeTurretBase;
class MergeTurretInstance3D;
class ProjectileFxLinear;
struct Skill;

enum class WeaponType { eWeaponType1, eWeaponType2 };

/// A turret on the battlefield. It picks targets, turns to the nearest and keeps its shot animation running; the
/// animation's events call `AnimatorInvokeFire`, and the fire effect beside it turns `Fired` into projectiles.
class MergeTurret : public Component {
 public:
  /// Dragged further than this ahead of its pad, a turret casts its skill.
  static constexpr float kCastDistance = 5;

  static void Describe(Schema<MergeTurret>& schema);

  // These also answer on a template.
  int Level() const { return _level; }
  float DamagePerSecond() const;
  tools::Cooldown& GetCooldown() const;
  float CalculateBuyPrice() const;

  bool IsSerialShooting() const { return _isSerialShooting; }
  Ref<Object> BodyTransform() const { return _bodyTransform; }
  MergeTurretInstance3D& Instance() const;
  /// The pad it stands on; empty once it has been replaced there.
  Ref<MergeTurretBase> turretBase() const;
  Ref<AnimatorPlayer> Player() const;
  std::vector<IWeapon*> mIWeapons();
  /// The muzzles of the weapon that fired last.
  const std::vector<Ref<Object>>& ProjectileSpawnTransform() const { return SelectedWeapon->getWeaponPosition(); }
  /// The first of `TargetedEnemy`, if it still exists.
  Ref<MergeEnemy> FirstTarget() const { return TargetedEnemy.empty() ? nullptr : TargetedEnemy.front(); }

  /// Places a turret that was just built; `reSetup` one that comes from another pad.
  void Setup(MergeTurretBase& pad);
  void reSetup(MergeTurretBase& pad);
  void SetupForUnlockCamera();
  void setupSkillConsle();

  void TryPickNewTargetByDistance();
  bool isAllTargetdEnemyDead() const;
  float DistanceAheadOfPad() const;
  bool isTouchFlying() const { return isTouchFly && DistanceAheadOfPad() > kCastDistance; }

  void AnimatorInvokeFire();
  void Fire();
  void stopAnim();

  Event<> Fired;
  /// Nearest first. They may have died since they were picked.
  std::vector<Ref<MergeEnemy>> TargetedEnemy;
  Vec3 cashTargetEnemyPosition{0};
  /// The beam pieces of a beam turret.
  std::vector<Ref<ProjectileFxLinear>> lines;
  /// The skill its console was set up for.
  const Skill* cashSkill = nullptr;

  float DamageGain = 1;
  /// The length of one shot cycle, and how many shots it has.
  float turret_times = 1;
  int fireTimes = 1;
  /// Which event of the cycle fired last; it chooses the projectile ("zidan").
  int zidanIndex = 0;
  /// A stun ("xuanyun") figure by level, handed to the fire effect.
  float xuanyunX = 0;
  bool beForceAttack = false;
  /// Animates and shoots on real time.
  bool unscaledTime = false;

  /// The player is dragging it.
  bool isTouchFly = false;
  bool autoMergeing = false;
  /// Its skill console has not been set up yet.
  bool isFirstSet = true;

 private:
  friend class TurretBuilder;

  void OnCreate() override;
  void OnFrame() override;
  void AddMuzzleFlashes();
  void ReadShotClip();
  void PlaceOn(MergeTurretBase& pad);
  void ShowBoost(Ref<engine::ParticleSystem>& marker, Ref<engine::ParticleSystem> source, float height, bool boosted);
  void AddBadges();
  void Fight();
  void LookAtTargetedEnemy();
  void AimWeapons(const Vec3& direction);
  /// Rests the shot cycle, unless the turrets are cheering or mourning.
  void Rest();

  int _level = 1;
  Ref<Object> _bodyTransform;
  float _pickEnemyDelay = 0.2f;
  bool _xAxisRotationEnabled = true;
  Ref<engine::ParticleSystem> _muzzleParticleSystemPrefab;
  WeaponType type = WeaponType::eWeaponType1;
  std::vector<Weapon> _weapons;
  std::vector<Weapon2> _weapon2s;
  Ref<engine::Animator> _characterAnimator;
  bool _isSerialShooting = false;

  Ref<MergeTurretBase> _pad;
  /// The point that it measures distances and aims its body from.
  Vec3 _aimOrigin{0};
  IWeapon* SelectedWeapon = nullptr;
  double _nextPickEnemyTime = 0;
  size_t _shotsMade = 0;
  Ref<engine::ParticleSystem> coinParticle, fireParticle;
  Ref<Object> SkillIconBlind, SkillLevelTextBlind;
};

}  // namespace game
