/*
 * Shakes objects in three separate ways. Shakeable swings its rig up and down on a sine, either
 * fading out after Shake or steady while ShakeOnUpdate keeps being called, and OnLateFrame applies
 * both. quorinShakeCamera scatters a camera around a remembered local position, and CameraShake
 * jitters its world position until a timer runs out.
 */
#include "battle/effects/shakes.h"

#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/tweens/tween.h"
#include "sdk/settings.h"

namespace game {

void Shakeable::Describe(Schema<Shakeable>& schema) {
  schema.Field("masterSpeed", &Shakeable::masterSpeed).Field("masterSize", &Shakeable::masterSize);
  schema.Field("shakeDuration", &Shakeable::shakeDuration);
}

void Shakeable::Shake(float force) {
  // An earlier fade left running would keep writing decay and would clear the new shake's force
  // when it ended.
  engine::StopTweens(GetObject());
  decay = 1;
  // Adds to whatever force is left, so quick hits build up: 0.5 on top of a remaining 0.2 makes
  // 0.7.
  shakeForce += force;
  timeOfShake = Time::Now();
  shouldShake = true;
  engine::TweenValue(GetObject(), 1.0f, 0.0f, shakeDuration, [this](float left) { decay = left; })
      .With(engine::Ease::easeOutSine)
      .Then([this] {
        shouldShake = false;
        shakeForce = 0;
      });
}

void Shakeable::ShakeOnUpdate(float force, float dertaTime) {
  shakeForce = force;
  decay = 1;
  shouldShakeOnUpdate = true;
  // Counting from a second ago keeps the sine's argument from being zero right after a call, which
  // would give no offset.
  timeOfShake = Time::Now() - 1;
  // Each call replaces the pending stop, so the shake lasts until dertaTime has passed without
  // another call.
  _steadyEnd.Stop();
  _steadyEnd = CallAfter(dertaTime, [this] { stop(); });
}

void Shakeable::OnLateFrame() {
  constexpr float kRadiansPerSecond = 300;
  if (sdk::Settings().developerKeys) ServeTestKeys();
  Object& rig = GetObject();
  // A position other than the one written last frame means that something else moved the rig, so
  // it becomes the new base. Otherwise the base stays, and offsets cannot pile up in it.
  if (_shakenPos != rig.LocalPosition()) _basePos = rig.LocalPosition();

  float offset = 0;
  if (shouldShake || shouldShakeOnUpdate) {
    const auto rotor2 = static_cast<float>(std::sin(masterSpeed * (Time::Now() - timeOfShake) * kRadiansPerSecond));
    offset = rotor2 * decay * masterSize * shakeForce;
    // The force shrinks along with decay, so a fading shake dies down faster than the tween alone;
    // a steady one has decay 1 and keeps its force.
    shakeForce *= decay;
    if (shouldShakeOnUpdate) engine::LogInfo("rotor2{}", offset);
  } else {
    shakeForce = 0;
  }
  _shakenPos = _basePos + engine::kUp * offset;
  if (_shakenPos != rig.LocalPosition()) rig.SetLocalPosition(*_shakenPos);
}

void Shakeable::ServeTestKeys() {
  constexpr std::pair<const char*, float> kKeys[] = {{"1", 0.1f}, {"2", 0.2f}, {"3", 0.5f}, {"4", 1.0f}};
  for (const auto& [key, force] : kKeys) {
    if (engine::Input::KeyPressed(key)) Shake(force);
  }
}

void quorinShakeCamera::Describe(Schema<quorinShakeCamera>& schema) {
  using Self = quorinShakeCamera;
  schema.Field("camTransform", &Self::camTransform).Field("shake", &Self::shake);
  schema.Field("shakeAmount", &Self::shakeAmount).Field("decreaseFactor", &Self::decreaseFactor);
}

void quorinShakeCamera::OnEnable() {
  if (!camTransform) camTransform = GetObject();
  originalPos = camTransform->LocalPosition();
}

void quorinShakeCamera::OnFrame() {
  // Each offset starts from originalPos, so the camera never drifts. It is also put back there at
  // rest, which overrides other moves of its local position.
  camTransform->SetLocalPosition(shake > 0 ? originalPos + engine::Random().InsideUnitSphere() * shakeAmount
                                           : originalPos);
  // A shake of 1 with a decreaseFactor of 2 lasts half a second.
  shake = std::max(0.0f, shake - Time::Delta() * decreaseFactor);
}

void CameraShake::OnCreate() {
  myCameraShake = this;
  startPos = Position();
}

void CameraShake::ShakeCamera(float shakePwr, float shakeDur) {
  shakeAmount = shakePwr;
  shakeTimer = shakeDur;
}

void CameraShake::OnFrame() {
  constexpr float kSidewaysShare = 0.3f;
  // Jitter is added to the current position, so the camera wanders during a shake; this return to
  // startPos undoes it.
  if (shakeTimer < 0) return GetObject().SetPosition(startPos);
  const Vec2 jitter = engine::Random().InsideUnitCircle() * shakeAmount;
  GetObject().SetPosition(Position() + Vec3(jitter.x * kSidewaysShare, jitter.y, 0));
  shakeTimer -= Time::Delta();
}

}  // namespace game
