#pragma once

#include "engine/tweens/curve.h"
#include "tools/prelude.h"
#include "tools/singletons/quill_singleton.h"

// Components that move an object by a formula instead of a clip.
namespace tools {

/// Swings its target sideways and about y, ever wider with age. Without a period it stands still, and without a
/// lifetime it swings at its nominal width.
class PendulumAnimationController : public Component {
 public:
  static void Describe(Schema<PendulumAnimationController>& schema);

 private:
  void OnCreate() override;
  void OnFrame() override;

  Ref<Object> _targetTransform;
  // Each percentage is a fraction, by which its base may be off either way.
  float _cycleDurationBase = 0;
  float _cycleDurationRandomPercentage = 0;
  /// The age at which the swing has its nominal width.
  float _maximumLifetime = 0;
  float _posXAmplitudeBase = 0;
  float _posXAmplitudeRandomPercentage = 0;
  float _rotYAmplitudeBase = 50;
  float _rotYAmplitudeRandomPercentage = 0;
  /// How far the turn runs ahead of the swing, in cycles.
  float _rotYOffset = 0.1f;

  float _randomCycleDuration = 0;
  float _randomPosXAmplitude = 0;
  float _randomRotYAmplitude = 0;
  float _randomSeed = 0;
  double _startTime = 0;
};

/// Shrinks its object along a curve, over and over.
class PulseAnimationController : public Component {
 public:
  static void Describe(Schema<PulseAnimationController>& schema);

 private:
  void OnCreate() override { _startTime = Time::Now(); }
  void OnFrame() override;

  float _amplitude = 1;
  engine::Curve _animationCurve{{{0, 0, {}}, {1, 1, {}}}};
  float _baseScale = 1;
  float _phaseTime = 1;
  double _startTime = 0;
};

/// Lifts its object along a curve, over and over.
class BounceAnimationController : public Component {
 public:
  static void Describe(Schema<BounceAnimationController>& schema);

 private:
  void OnCreate() override;
  void OnFrame() override;

  engine::Curve _animationCurve;
  float _animationDuration = 0;
  float _bounceAmplitude = 0;
  Vec3 _initialLocalPosition{0};
  float _animationTimer = 0;
};

/// Holds its object at a tilt between two extremes.
class Tilter : public Component {
 public:
  static void Describe(Schema<Tilter>& schema);

  /// 0 and 1 are the extremes, and 0.5 is level.
  void Tilt(float percentage);

 private:
  void OnFrame() override { GetObject().SetLocalEuler(_angles); }

  float _maxXAxis = 0, _maxYAxis = 0, _maxZAxis = 0;
  Vec3 _angles{0};
};

/// Tilts several objects as one.
class TilterController : public Component {
 public:
  static void Describe(Schema<TilterController>& schema);

  void Tilt(float percentage);

 private:
  std::vector<Ref<Tilter>> _tilterArray;
};

/// Tilts its object along a curve, once for each `Play`.
class TilterAnimator : public Component {
 public:
  static void Describe(Schema<TilterAnimator>& schema);

  void Play(float magnitude);

 private:
  void OnFrame() override;

  engine::Curve _animationCurve;
  float _animationDuration = 0;
  float _maxXTilt = 0, _maxYTilt = 0, _maxZTilt = 0;
  bool _isPlaying = false;
  float _animationTimer = 0;
  float _magnitude = 0;
};

/// Spins its object, even while the game is paused.
class Rotator : public Component {
 public:
  enum class Space { World, Self };

  static void Describe(Schema<Rotator>& schema);

 private:
  void OnFrame() override;

  /// In degrees a second.
  Vec3 _rotationSpeed{0};
  Space _rotationSpace = Space::World;
};

/// Switches several rotators as one.
class RotatorController : public Component {
 public:
  static void Describe(Schema<RotatorController>& schema);

  void SetRotators(bool active);

 private:
  std::vector<Ref<Rotator>> _rotatorArray;
  bool _rotate = false;
};

/// Jolts the rotation of its object, less with every frame.
class CameraShake : public QuillSingleton<CameraShake> {
 public:
  static constexpr float kDefaultDecay = 0.008f;

  /// Ignored during another shake. The decay is per frame.
  void Shake(float shakeIntensity = 0.3f, float shakeDecay = kDefaultDecay);
  /// Weaker with the distance over the ground.
  void ShakeByDistance(Ref<Object> shakeSource, Ref<Object> shakeListener, float maxShakeForce, float maxShakeDistance,
                       float shakeDecay = kDefaultDecay);
  void Stop();
  bool IsShaking() const { return shake_intensity > 0; }

 private:
  void InternalInit() override { SetEnabled(false); }
  void OnFrame() override;
  void Settle();

  /// Set while the rotation is not the object's own.
  std::optional<Quat> originRotation;
  float shake_decay = 0;
  float shake_intensity = 0;
};

}  // namespace tools
