/*
 * Shows drifting texts from a pool and offers small controls for particle systems and renderers.
 * `TextParticleSystem::Emit` takes a particle from the pool made on the first frame and runs that
 * particle's own `Emit` routine on itself; the routine tweens the position, then recycles the
 * particle. Trail fades run on the shared helper and advance one step a frame. References are
 * tested again after a wait, because the object behind them may be gone by then.
 */
#include "tools/effects/particle_tools.h"

#include "engine/canvas/text.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "tools/behaviour/quill_helper.h"
#include "tools/tweens/fast_tween.h"

namespace tools {

using engine::ParticleSystem;

void TextParticle::Describe(Schema<TextParticle>& schema) { schema.Field("_text", &TextParticle::_text); }

// The parameters are taken by value because they must live in the coroutine's frame across the
// wait, where `drift` refers to them.
Routine TextParticle::Emit(std::string text, Vec3 position, Vec3 velocity, float lifeTime, bool billboard) {
  _text->SetText(std::move(text));
  // Placed before it is activated, so that a reused particle does not show up where its last text
  // ended.
  MoveTo(position, false);
  GetObject().SetActive(true);

  const Ref<TextParticle> self = this;  // the pool may go before the routine's owner does
  const FastTween::Progress<Vec3> drift = [&](Vec3 now) {
    if (self) MoveTo(now, billboard);
  };
  // A velocity of (0, 2, 0) over 1.5 seconds ends 3 units above the start.
  co_await FastTween::Tween(position, position + velocity * lifeTime, lifeTime, true, drift);
  if (self) Recycle();
}

void TextParticle::MoveTo(const Vec3& position, bool billboard) {
  GetObject().SetPosition(position);
  const Ref<engine::Camera> camera = engine::Camera::Main();
  if (!camera) return;
  if (billboard) GetObject().LookAt(camera->Position());

  Object& label = _text->GetObject();
  // A label on the particle's own object already stands in the world; screen coordinates would
  // throw it out of place.
  if (&label == &GetObject()) return;
  label.SetPosition(Vec3(Vec2(camera->WorldToScreen(position)), 0));
  label.SetRotation(engine::kNoRotation);
}

void TextParticleSystem::Describe(Schema<TextParticleSystem>& schema) {
  schema.Field("_textPrefab", &TextParticleSystem::_textPrefab);
}

void TextParticleSystem::OnFirstFrame() {
  _textPool = ObjectPool<TextParticle>::GetOrCreatePool(_textPrefab, 0, 0, true);
}

void TextParticleSystem::Emit(const Vec3& position, std::string text, const Vec3& velocity, float lifetime,
                              bool billboard) {
  if (!_textPool) throw engine::Error("a TextParticleSystem cannot emit before its first frame");
  StartRoutine(_textPool->Get()->Emit(std::move(text), position, velocity, lifetime, billboard));
}

namespace ParticleSystemExtensions {

void StartTrail(ParticleSystem& self) { self.Emit(1); }

void NullifyAllParticleLifetimes(Ref<ParticleSystem> self) {
  if (!self) return;
  // This is a copy, so the new lifetimes count only once `SetParticles` hands the list back.
  std::vector<engine::Particle> particles = self->Particles();
  for (engine::Particle& particle : particles) particle.remainingLifetime = 0;
  self->SetParticles(std::move(particles));
}

void FadeTrail(Ref<ParticleSystem> self, float decaySpeed) {
  QKQuillHelper::HelperObject().StartRoutine(FadeTrailCoroutine(self, decaySpeed));
}

Routine FadeTrailCoroutine(Ref<ParticleSystem> particleSystem, float decaySpeed) {
  if (!particleSystem || !particleSystem->trail.enabled) co_return;
  const engine::MinMax setting = particleSystem->trail.lifetime;
  // A maximum of 1 and a decay of 0.5 set 0.5, 0 and 0 again over three frames, the last one
  // clamped from -0.5. A decay of 0 or less skips the loop, which would otherwise never end.
  for (float lifetime = setting.max; lifetime >= 0 && decaySpeed > 0;) {
    lifetime -= decaySpeed;
    particleSystem->trail.lifetime = std::max(lifetime, 0.0f);
    co_await engine::EndOfFrame();
    if (!particleSystem) co_return;
  }
  // The particles end first, so that the full trail length does not return while they live.
  NullifyAllParticleLifetimes(particleSystem);
  particleSystem->trail.lifetime = setting;
}

}  // namespace ParticleSystemExtensions

void ParticleSystemAutoplay::Init() { _particleSystem = GetComponent<ParticleSystem>(); }

void ParticleSystemAutoplay::OnEnable() {
  if (_particleSystem) _particleSystem->Play();
}

void RenderQueueModifier::Describe(Schema<RenderQueueModifier>& schema) {
  schema.Field("_modifier", &RenderQueueModifier::_modifier);
}

void RenderQueueModifier::OnCreate() {
  // The shift is relative: a queue of 3000 and a modifier of 5 give 3005.
  if (const auto renderer = GetComponent<engine::Renderer>()) renderer->renderQueue += _modifier;
  DestroyComponent();
}

}  // namespace tools
