#pragma once

#include "tools/prelude.h"

namespace game {

/// Shakes the camera rig up and down about wherever it rests.
class Shakeable : public Component {
 public:
  static inline Ref<Shakeable> instance;

  static void Describe(Schema<Shakeable>& schema);

  /// One jolt that fades; jolts add up.
  void Shake(float force);
  /// A steady shake for `dertaTime` seconds, or until `stop`.
  void ShakeOnUpdate(float force, float dertaTime);
  void stop() { shouldShakeOnUpdate = false; }
  bool IsShakingSteadily() const { return shouldShakeOnUpdate; }

 private:
  void OnCreate() override { instance = this; }
  void OnLateFrame() override;
  void ServeTestKeys();

  float masterSpeed = 1;
  float masterSize = 1;
  float shakeDuration = 1;

  bool shouldShake = false;
  bool shouldShakeOnUpdate = false;
  float decay = 1;
  float shakeForce = 0;
  double timeOfShake = 0;
  engine::RoutineHandle _steadyEnd;
  /// Where it rests, and where this last put it: if it is elsewhere now, someone has moved it to a new rest.
  Vec3 _basePos{0};
  std::optional<Vec3> _shakenPos;
};

/// Jitters an object for as long as `shake` has seconds left.
class quorinShakeCamera : public Component {
 public:
  static void Describe(Schema<quorinShakeCamera>& schema);

  float shake = 0;

 private:
  void OnEnable() override;
  void OnFrame() override;

  Ref<Object> camTransform;
  float shakeAmount = 0.7f;
  float decreaseFactor = 1;
  Vec3 originalPos{0};
};

/// Lets its object wander for a while, then holds it where it was created.
class CameraShake : public Component {
 public:
  static inline Ref<CameraShake> myCameraShake;

  static void Describe(Schema<CameraShake>& schema) { schema.Named("BattleCameraShake"); }

  void ShakeCamera(float shakePwr, float shakeDur);

 private:
  void OnCreate() override;
  void OnFrame() override;

  float shakeTimer = 0;
  float shakeAmount = 0;
  Vec3 startPos{0};
};

}  // namespace game
