#pragma once

#include "battle/skills/skill.h"
#include "tools/prelude.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace game {

class Damageable;
class EnemyAnimation;
class EnemyPath;

/// Walks a zombie or a boss along its lane, shows what the skills do to it, and reports reaching the end.
class MergeEnemy : public Component {
 public:
  static void Describe(Schema<MergeEnemy>& schema);

  /// The number of its model, from 1 among the zombies and again among the bosses.
  int Level() const { return _level; }
  bool IsBoss() const { return _isBoss; }
  float Speed() const { return _movementSpeed; }
  /// From 0 where it enters to 1 at the fence.
  float Location() const { return _location; }
  float endspot() const;
  bool canBeAttack() const { return _location > freeLocation; }
  Ref<Object> AimTransform() const { return _aimTransform; }
  /// The top of its head.
  Object& EffectAnchor() const { return _aimTransform->Child(0); }
  Damageable& GetDamageable() const { return *_health; }
  EnemyAnimation& GetAnimator() const { return *_animator; }
  float coinSkillHitRate() const { return _coinSkillHitRate; }
  void SetCoinSkillHitRate(float rate) { _coinSkillHitRate = std::min(rate, 2.0f); }

  /// Puts it at the start of the lane that the wave manager has chosen.
  void init();
  void SetCurrentLocation();
  /// Takes it off the field: it is inert at once, shrinks away and is destroyed a second later.
  void Clear();

  /// Starts the hit pose, if the last one is long enough ago.
  void Flinch();
  void playHit2(Skill::eType type);
  void ShowHit(Skill::eType type);
  void StopHit2(Skill::eType type);
  /// The factors on its walking speed and on its animation.
  void SetPace(float walking, float animation);
  Routine speed_down();
  Routine WaitForHealthBarFactory();

  Vec2 _healthBarOffset{0, 100};
  float _healthBarScale = 1;
  Vec3 TargetLocation{0};
  int PathIndex = 0;
  /// From where it can first be attacked, at its base speed.
  float TimeToEndPath = 0;
  /// It is frozen for this many more seconds.
  float slowTime = 0;
  Ref<Object> shield;
  Ref<Object> emojiShow;

 private:
  /// The body animator's parameter "state".
  enum BodyState { kWalking, kPosing, kFlinching };

  void OnCreate() override { init(); }
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override { StopAllHits(); }
  void initNormal() { EnterLane(true); }
  void initBoss() { EnterLane(false); }
  void EnterLane(bool takesChosenLane);
  const EnemyPath& Lane() const;
  void BindHealthBar(float lower);
  void UpdateFreeze();
  void UpdateBossPoses();
  /// The boss's rhythm of walking and posing, and anyone's hit pose.
  void julge();
  void julgeBeAttack();
  void ReachLaneEnd();
  void OnDied();
  void StopAllHits();

  int _level = 1;
  bool _isBoss = false;
  float _movementSpeed = 5;
  float totalK = 0.7f;
  float freeLocation = 0.33f;
  /// Where it steps onto its lane. A boss is big enough to be seen only well down the lane, so it enters there.
  float _entryLocation = 0;
  Ref<Object> _aimTransform;
  /// A boss's aura.
  Ref<engine::ParticleSystem> effectParticle;

  Ref<Damageable> _health;
  Ref<EnemyAnimation> _animator;
  Ref<engine::Animator> _bodyAnimator;
  bool _isDummy = false;
  float _location = 0;
  bool _goingRight = true;
  /// The factor on its speed while it is not frozen.
  float k = 1;
  float _coinSkillHitRate = 1;
  /// By `Skill::eType`.
  std::array<Ref<engine::ParticleSystem>, Skill::kTypeCount> _hitEffects;

  bool isShowPoss = false;
  float walkTime = 0;
  bool BeAttackAimatorPlay = false;
  float beAttackTime = 0;
  float beAttackBlockTime = 0;
};

}  // namespace game
