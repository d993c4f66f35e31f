#pragma once

#include "engine/tweens/curve.h"
#include "tools/prelude.h"

namespace engine {
class Animator;
}

namespace game {

class MergeEnemy;

/// An enemy's body: it stands where the walker is, falls when it dies and shrinks away when it is cleared.
class EnemyAnimation : public Component {
 public:
  static void Describe(Schema<EnemyAnimation>& schema);

  Object& Body() const { return *_body; }
  Ref<engine::Animator> BodyAnimator(engine::Search search = engine::Search::ActiveOnly) const;
  /// The state that the body falls in as it dies.
  static constexpr std::string_view kDyingState = "Die";
  void Hide();

  // A hopping gait, for a body that has no walk of its own.
  void Bounce();
  void SetBounceTargetPos();
  void ResetPosision();

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDeath();
  Routine DelayedScaleDown();
  void ShrinkAway(float delay);

  Ref<Object> _body;
  Ref<Object> _deathEffect;
  Ref<Object> FlyingBossEffect1, FlyingBossEffect2;
  Ref<MergeEnemy> _mergeEnemy;

  float _bounceHeight = 0.4f;
  float _bounceTime = 0.4f;
  engine::Curve _bounceCurve, _rotationCurve, _progressionCurve;
  float _randomSpread = 0.2f;
  float _squeeziness = 0.3f;
  float _rotationSize = 15;
  float _nextTimeToBounce = 0;
  float _baseHeight = 0;
  Vec3 _bounceStartPos{0}, _bounceTargetPos{0};
  Quat _currentBounceRotation = engine::kNoRotation;
};

}  // namespace game
