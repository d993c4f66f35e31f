/*
 * Moves and poses an enemy's body to match its walker. Every frame the object is put at the
 * walker's TargetLocation, and the Died event starts the fall, the grey tint and, after a rest,
 * the shrinking. Hide shrinks the body without a fall. Bounce is a separate gait that needs the
 * start, target and rotation chosen by SetBounceTargetPos.
 */
#include "battle/enemies/enemy_animation.h"

#include "battle/enemies/damageable.h"
#include "battle/enemies/merge_enemy.h"
#include "battle/turrets/weapons.h"
#include "engine/animation/animator.h"
#include "engine/assets/templates.h"
#include "engine/base/random.h"
#include "engine/render/renderer.h"
#include "engine/tweens/tween.h"

namespace game {
namespace {

using engine::Random;

constexpr Color kCorpseTint{0.6f, 0.6f, 0.6f, 1};
constexpr float kLyingSeconds = 3;
constexpr float kShrinkSeconds = 0.4f;
constexpr float kLongestHideDelay = 0.3f;

}  // namespace

void EnemyAnimation::Describe(Schema<EnemyAnimation>& schema) {
  schema.Field("_body", &EnemyAnimation::_body)
      .Field("_deathEffect", &EnemyAnimation::_deathEffect)
      .Field("FlyingBossEffect1", &EnemyAnimation::FlyingBossEffect1)
      .Field("FlyingBossEffect2", &EnemyAnimation::FlyingBossEffect2)
      .Field("_bounceHeight", &EnemyAnimation::_bounceHeight)
      .Field("_bounceTime", &EnemyAnimation::_bounceTime)
      .Field("_bounceCurve", &EnemyAnimation::_bounceCurve)
      .Field("_rotationCurve", &EnemyAnimation::_rotationCurve)
      .Field("_progressionCurve", &EnemyAnimation::_progressionCurve)
      .Field("_randomSpread", &EnemyAnimation::_randomSpread)
      .Field("_squeeziness", &EnemyAnimation::_squeeziness)
      .Field("_rotationSize", &EnemyAnimation::_rotationSize)
      .LooksUp([](const EnemyAnimation& self, const engine::Value& members) {
        if (const auto body = self._body ? self.BodyAnimator(engine::Search::IncludeInactive) : nullptr)
          engine::Animator::ExpectState(*body, kDyingState, members);
      });
}

Ref<engine::Animator> EnemyAnimation::BodyAnimator(engine::Search search) const {
  return _body->GetComponentInChildren<engine::Animator>(search);
}

void EnemyAnimation::OnCreate() {
  _mergeEnemy = GetComponent<MergeEnemy>();
  GetComponent<Damageable>()->Died.Subscribe(this, &EnemyAnimation::OnDeath);
}

void EnemyAnimation::OnFirstFrame() {
  // The random start and the slightly varied length keep enemies that appear together from hopping
  // in step.
  _nextTimeToBounce = Random().Range(0.0f, _bounceTime);
  _bounceTime *= Random().Range(0.9f, 1.1f);
  ResetPosision();
  // Bounce adds its lift to this height, so it is read once the object stands at its starting
  // place and before any hop has raised the body.
  _baseHeight = _body->Position().y;
  SetBounceTargetPos();
}

void EnemyAnimation::OnFrame() { GetObject().SetPosition(_mergeEnemy->TargetLocation); }

void EnemyAnimation::OnDeath() {
  BodyAnimator()->Play(kDyingState, 0, 0);
  // The routine waits one frame, tints the corpse and leaves it lying for 3 seconds. Shrinking
  // takes another 0.4, so the body is switched off about 3.4 seconds after death.
  StartRoutine(DelayedScaleDown());
  for (const Ref<Object>& effect : {FlyingBossEffect1, FlyingBossEffect2}) {
    if (effect) effect->SetActive(false);
  }
  engine::Instantiate(*_deathEffect, _mergeEnemy->AimTransform()->Position() + engine::kUp, engine::kNoRotation,
                      GetObject());
}

Routine EnemyAnimation::DelayedScaleDown() {
  co_await engine::NextFrame();
  for (const auto& mesh : _body->GetComponentsInChildren<engine::MeshRenderer>()) mesh->color = kCorpseTint;
  ShrinkAway(kLyingSeconds);
}

void EnemyAnimation::Hide() {
  ShrinkAway(Random().Range(0.0f, kLongestHideDelay));
  // Hidden is raised at once; listeners do not wait for the shrinking to end.
  GetComponent<Damageable>()->Hide();
}

void EnemyAnimation::ShrinkAway(float delay) {
  engine::TweenScale(*_body, Vec3(0), kShrinkSeconds).With(engine::Ease::easeOutBack).After(delay).Then([this] {
    _body->SetActive(false);
  });
}

void EnemyAnimation::SetBounceTargetPos() {
  _bounceStartPos = Position();
  // Multiplying by (1, 0, 1) flattens the random offset, so the target keeps the walker's height
  // and lies at most _randomSpread away from it.
  _bounceTargetPos = _mergeEnemy->TargetLocation + Random().InsideUnitSphere() * Vec3(1, 0, 1) * _randomSpread;
  _currentBounceRotation = engine::FromEuler(Random().InsideUnitSphere() * _rotationSize);
}

void EnemyAnimation::Bounce() {
  constexpr float kTurnRate = 7;
  // Runs from 0, one _bounceTime before _nextTimeToBounce, to 1 at that moment. With a length of
  // 0.4 and a next time of 10, a clock of 9.8 gives 0.2 / 0.4 = 0.5.
  const float t = engine::Clamp01((static_cast<float>(Time::Now()) - _nextTimeToBounce + _bounceTime) / _bounceTime);
  const float lift = _bounceCurve.Evaluate(t);
  _body->SetPosition({_body->Position().x, _baseHeight + lift * _bounceHeight, _body->Position().z});
  _body->SetLocalRotation(engine::Slerp(engine::kNoRotation, _currentBounceRotation, _rotationCurve.Evaluate(t)));
  // Half lift is the neutral shape: with a squeeziness of 0.3, Squeezed gets -0.15 at lift 0 and
  // 0.15 at lift 1.
  if (_squeeziness > 0) _body->SetLocalScale(Squeezed(_squeeziness * (lift - 0.5f)));
  TurnTowards(GetObject(), engine::Normalized(_bounceTargetPos - Position()), kTurnRate);
  GetObject().SetPosition(engine::Lerp(_bounceStartPos, _bounceTargetPos, _progressionCurve.Evaluate(t)));
}

void EnemyAnimation::ResetPosision() {
  _bounceStartPos = _bounceTargetPos = _mergeEnemy->TargetLocation;
  GetObject().SetPosition(_bounceStartPos);
}

}  // namespace game
