/*
 * Holds small, independent scene components: flickering and dark lights, a weather cycle, a sprite
 * that fades with the view, a trail reset, a one-off effect and a trigger that marks a Damageable.
 * Most act from their own frame or life-cycle callbacks and share no state with one another.
 * WeatherControl steers its two particle systems through SetFalling.
 */
#include "battle/effects/scene_effects.h"

#include "battle/enemies/damageable.h"
#include "engine/animation/animator.h"
#include "engine/assets/templates.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

void SetFalling(engine::ParticleSystem& weather, bool falling) {
  // Called every frame, so it acts only on a change; otherwise Play or Stop would be repeated
  // throughout a spell.
  if (falling == weather.IsPlaying()) return;
  if (!falling) return weather.Stop();
  // WeatherControl::OnCreate switches both objects off, so they must be switched on before the
  // first Play.
  weather.GetObject().SetActive(true);
  weather.Play();
}

/// The clip that a fire's light flickers by, over and over.
constexpr std::string_view kFireLightClip = "FireLightAnimation";

}  // namespace

void LightAnimaton::Describe(Schema<LightAnimaton>& schema) {
  schema.Field("lightAnimation", &LightAnimaton::lightAnimation)
      .Names([](const LightAnimaton& self, const engine::Value& player) {
        if (self.lightAnimation) engine::ClipPlayer::ExpectClip(*self.lightAnimation, kFireLightClip, player);
      });
}

void LightAnimaton::OnFrame() {
  if (!lightAnimation->IsPlaying()) lightAnimation->Play(kFireLightClip);
}

void LightTransient::OnFirstFrame() {
  _light = GetComponent<engine::Light>();
  // Keeps the old intensity and darkens the light in one step.
  _baseIntensity = std::exchange(_light->intensity, 0.0f);
}

void WeatherControl::Describe(Schema<WeatherControl>& schema) {
  schema.Field("rain", &WeatherControl::rain).Field("snow", &WeatherControl::snow);
}

void WeatherControl::OnCreate() {
  rain->GetObject().SetActive(false);
  snow->GetObject().SetActive(false);
}

void WeatherControl::OnFrame() {
  constexpr float kSpellSeconds = 180;
  enum Spell { kClear, kRain, kClearAgain, kSnow, kSpells };
  time += Time::Delta();
  // Starting over at 720 seconds keeps the spell below kSpells. At 200 seconds 200 / 180 gives 1,
  // rain; from 540 on it gives 3, snow.
  if (time >= kSpellSeconds * int{kSpells}) time = 0;
  const int spell = static_cast<int>(time / kSpellSeconds);
  SetFalling(*rain, spell == kRain);
  SetFalling(*snow, spell == kSnow);
}

void DotProductAlpha::Describe(Schema<DotProductAlpha>& schema) {
  schema.Field("_comparedObject", &DotProductAlpha::_comparedObject).Field("power", &DotProductAlpha::power);
  schema.Field("_offset", &DotProductAlpha::_offset).Field("_alphaCurve", &DotProductAlpha::_alphaCurve);
}

void DotProductAlpha::OnFrame() {
  constexpr float kFaintest = 0.15f;
  const Ref<engine::Camera> camera = engine::Camera::Main();
  // Without a main camera or an object to compare with, the sprite keeps its last rotation and
  // alpha.
  if (!_comparedObject || !camera) return;
  const Object& eye = camera->GetObject();
  GetObject().SetRotation(glm::conjugate(eye.Rotation()));
  const float facing = glm::dot(eye.Forward() + eye.Right(), _comparedObject->Forward());
  // The view is mapped around 0.5 and wrapped into the curve's range: a facing of 0.5 with an
  // offset of 0.5 gives 1.25, which is read at 0.25.
  const float alpha = _alphaCurve.Evaluate(std::fmod(facing * 0.5f + 0.5f + _offset, 1.0f)) * power;
  // Faint values are cut to nothing. At a power of 0.5, any curve value below 0.3 hides the
  // sprite.
  GetComponent<engine::SpriteRenderer>()->color.a = alpha < kFaintest ? 0 : alpha;
}

void TrailReseter::OnDisable() { GetComponent<engine::TrailRenderer>()->Clear(); }

void FangLiHua::OnFirstFrame() {
  constexpr float kLingerSeconds = 3;
  // The effect is created without this object as its parent, so destroying this one later does not
  // take it along.
  engine::Instantiate(*effect, Position(), engine::kNoRotation);
  GetObject().Destroy(kLingerSeconds);
}

void JieSuoDie::OnCreate() {
  GetObject().GetOrAddComponent<engine::Trigger>().Entered.Subscribe(this, [](engine::Collider& other) {
    // Colliders whose own object has no Damageable are ignored. Nothing here sets DieTime back
    // when one leaves the trigger.
    if (const Ref<Damageable> health = other.GetComponent<Damageable>()) health->DieTime = true;
  });
}

void particleColorChangerMaster::colorChange::Describe(Schema<colorChange>& schema) {
  schema.Field("Name", &colorChange::Name).Field("Gradient_custom", &colorChange::Gradient_custom);
  schema.Field("colored_ParticleSystem", &colorChange::colored_ParticleSystem);
}

void particleColorChangerMaster::Describe(Schema<particleColorChangerMaster>& schema) {
  using Self = particleColorChangerMaster;
  schema.Field("Speed_custom", &Self::Speed_custom).Field("colorChangeList", &Self::colorChangeList);
  schema.Field("applyChanges", &Self::applyChanges).Field("Keep_applyChanges", &Self::Keep_applyChanges);
}

Routine particleColorChangerMaster::hide() {
  co_await engine::Seconds(15);
  GetObject().SetActive(false);
}

}  // namespace game
