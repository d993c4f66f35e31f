#include "tools/animation/motion.h"

#include "engine/base/random.h"
#include "tools/geometry/geometry.h"

namespace tools {
namespace {

float Varied(float base, float fraction) { return base * engine::Random().Range(1 - fraction, 1 + fraction); }

/// How far `seconds` is into its cycle, 0..1.
float Phase(double seconds, float period) {
  return period > 0 ? static_cast<float>(std::fmod(seconds, period) / period) : 0;
}

}  // namespace

void PendulumAnimationController::Describe(Schema<PendulumAnimationController>& schema) {
  using Self = PendulumAnimationController;
  schema.Field("_targetTransform", &Self::_targetTransform)
      .Field("_cycleDurationBase", &Self::_cycleDurationBase)
      .Field("_cycleDurationRandomPercentage", &Self::_cycleDurationRandomPercentage)
      .Field("_maximumLifetime", &Self::_maximumLifetime)
      .Field("_posXAmplitudeBase", &Self::_posXAmplitudeBase)
      .Field("_posXAmplitudeRandomPercentage", &Self::_posXAmplitudeRandomPercentage)
      .Field("_rotYAmplitudeBase", &Self::_rotYAmplitudeBase)
      .Field("_rotYAmplitudeRandomPercentage", &Self::_rotYAmplitudeRandomPercentage)
      .Field("_rotYOffset", &Self::_rotYOffset);
}

void PendulumAnimationController::OnCreate() {
  _startTime = Time::Now();
  _randomSeed = engine::Random().Unit();
  _randomCycleDuration = Varied(_cycleDurationBase, _cycleDurationRandomPercentage);
  _randomPosXAmplitude = Varied(_posXAmplitudeBase, _posXAmplitudeRandomPercentage);
  _randomRotYAmplitude = Varied(_rotYAmplitudeBase, _rotYAmplitudeRandomPercentage);
}

void PendulumAnimationController::OnFrame() {
  if (_randomCycleDuration <= 0) return;
  constexpr float kTurn = 2 * engine::kPi;
  const float timeStep = _randomSeed + Phase(Time::Now(), _randomCycleDuration);
  const float width = _maximumLifetime > 0 ? static_cast<float>(Time::Now() - _startTime) / _maximumLifetime : 1;

  Vec3 position = _targetTransform->LocalPosition();
  Vec3 angles = _targetTransform->LocalEuler();
  position.x = std::sin(kTurn * timeStep) * _randomPosXAmplitude * width;
  angles.y = std::cos(kTurn * (timeStep + _rotYOffset)) * _randomRotYAmplitude * width;
  _targetTransform->SetLocalPosition(position);
  _targetTransform->SetLocalEuler(angles);
}

void PulseAnimationController::Describe(Schema<PulseAnimationController>& schema) {
  using Self = PulseAnimationController;
  schema.Field("_amplitude", &Self::_amplitude).Field("_animationCurve", &Self::_animationCurve);
  schema.Field("_baseScale", &Self::_baseScale).Field("_phaseTime", &Self::_phaseTime);
}

void PulseAnimationController::OnFrame() {
  const float phase = Phase(Time::Now() - _startTime, _phaseTime);
  GetObject().SetLocalScale(_baseScale - _animationCurve.Evaluate(phase) * _amplitude);
}

void BounceAnimationController::Describe(Schema<BounceAnimationController>& schema) {
  using Self = BounceAnimationController;
  schema.Field("_animationCurve", &Self::_animationCurve).Field("_animationDuration", &Self::_animationDuration);
  schema.Field("_bounceAmplitude", &Self::_bounceAmplitude);
}

void BounceAnimationController::OnCreate() {
  if (_animationDuration == 0) {
    engine::LogWarning("AnimationDuration is 0f, cannot play animation, destroying");
    SetEnabled(false);  // it would still get this frame
    return DestroyComponent();
  }
  _initialLocalPosition = GetObject().LocalPosition();
  _animationTimer = _animationDuration;
}

void BounceAnimationController::OnFrame() {
  _animationTimer -= Time::Delta();
  if (_animationTimer <= 0) _animationTimer += _animationDuration;
  const float height = _animationCurve.Evaluate(1 - _animationTimer / _animationDuration) * _bounceAmplitude;
  GetObject().SetLocalPosition(_initialLocalPosition + engine::kUp * height);
}

void Tilter::Describe(Schema<Tilter>& schema) {
  schema.Field("_maxXAxis", &Tilter::_maxXAxis).Field("_maxYAxis", &Tilter::_maxYAxis);
  schema.Field("_maxZAxis", &Tilter::_maxZAxis).Handler("Tilt", &Tilter::Tilt);
}

void Tilter::Tilt(float percentage) {
  const Vec3 extreme{_maxXAxis, _maxYAxis, _maxZAxis};
  _angles = engine::Lerp(-extreme, extreme, percentage);
}

void TilterController::Describe(Schema<TilterController>& schema) {
  schema.Field("_tilterArray", &TilterController::_tilterArray).Handler("Tilt", &TilterController::Tilt);
}

void TilterController::Tilt(float percentage) {
  if (_tilterArray.empty()) {
    engine::LogWarning("No tilter components attached to the TilterController, destroying");
    return DestroyComponent();
  }
  for (const Ref<Tilter>& tilter : _tilterArray) tilter->Tilt(percentage);
}

void TilterAnimator::Describe(Schema<TilterAnimator>& schema) {
  using Self = TilterAnimator;
  schema.Field("_animationCurve", &Self::_animationCurve).Field("_animationDuration", &Self::_animationDuration);
  schema.Field("_maxXTilt", &Self::_maxXTilt).Field("_maxYTilt", &Self::_maxYTilt).Field("_maxZTilt", &Self::_maxZTilt);
  schema.Handler("Play", &Self::Play);
}

void TilterAnimator::Play(float magnitude) {
  if (_animationDuration == 0)
    return engine::LogWarning("Cannot play thea animation since the duration provided is 0f");
  _animationTimer = _animationDuration;
  _magnitude = magnitude;
  _isPlaying = true;
}

void TilterAnimator::OnFrame() {
  if (!_isPlaying) return;
  _animationTimer -= Time::Delta();
  _isPlaying = _animationTimer > 0;
  const float tilt = _animationCurve.Evaluate(1 - _animationTimer / _animationDuration) * _magnitude;
  GetObject().SetLocalEuler(Vec3(_maxXTilt, _maxYTilt, _maxZTilt) * tilt);
}

void Rotator::Describe(Schema<Rotator>& schema) {
  schema.Field("_rotationSpeed", &Rotator::_rotationSpeed).Field("_rotationSpace", &Rotator::_rotationSpace);
}

void Rotator::OnFrame() {
  const Vec3 turn = _rotationSpeed * Time::RealDelta();
  if (_rotationSpace == Space::Self) return GetObject().Rotate(turn);
  GetObject().SetRotation(glm::normalize(engine::FromEuler(turn) * GetObject().Rotation()));
}

void RotatorController::Describe(Schema<RotatorController>& schema) {
  schema.Field("_rotatorArray", &RotatorController::_rotatorArray).Field("_rotate", &RotatorController::_rotate);
  schema.Handler("SetRotators", &RotatorController::SetRotators);
}

void RotatorController::SetRotators(bool active) {
  if (_rotatorArray.empty()) {
    engine::LogWarning("No rotator components attached to the RotatorController, destroying");
    return DestroyComponent();
  }
  if (std::exchange(_rotate, active) == active) return;
  for (const Ref<Rotator>& rotator : _rotatorArray) rotator->SetEnabled(active);
}

void CameraShake::Shake(float shakeIntensity, float shakeDecay) {
  if (shakeDecay <= 0 || shakeIntensity <= 0 || IsShaking()) return;
  if (!originRotation) originRotation = GetObject().LocalRotation();
  shake_decay = shakeDecay;
  shake_intensity += shakeIntensity;
  SetEnabled(true);
}

void CameraShake::ShakeByDistance(Ref<Object> shakeSource, Ref<Object> shakeListener, float maxShakeForce,
                                  float maxShakeDistance, float shakeDecay) {
  if (!shakeSource || !shakeListener || maxShakeDistance <= 0) return;
  const float distance = glm::length(Vector2Extensions::ToVector2(shakeSource->Position() - shakeListener->Position()));
  Shake((maxShakeDistance - distance) * maxShakeForce / maxShakeDistance, shakeDecay);
}

void CameraShake::Stop() {
  shake_intensity = shake_decay = 0;
  Settle();
}

void CameraShake::OnFrame() {
  if (!IsShaking()) return Settle();
  constexpr float kJoltPerIntensity = 0.2f;
  Quat jolted = *originRotation;
  for (float* part : {&jolted.x, &jolted.y, &jolted.z, &jolted.w}) {
    *part += kJoltPerIntensity * engine::Random().Range(-shake_intensity, shake_intensity);
  }
  GetObject().SetLocalRotation(glm::normalize(jolted));
  shake_intensity -= shake_decay;
}

void CameraShake::Settle() {
  if (originRotation) GetObject().SetLocalRotation(*originRotation);
  originRotation.reset();
  SetEnabled(false);
}

}  // namespace tools
