#pragma once

#include "tools/pools/object_pool.h"
#include "tools/prelude.h"

namespace engine {
class ParticleSystem;
class Text;
}  // namespace engine

namespace tools {

/// A text that drifts through the world. Canvases have no depth, so its template holds a `Canvas` with the label, which
/// is kept over the particle as the main camera sees it.
class TextParticle : public PoolableQuillBehaviour<TextParticle> {
 public:
  static void Describe(Schema<TextParticle>& schema);

  /// Runs on real time and ends by recycling the particle, so another component must run it.
  Routine Emit(std::string text, Vec3 position, Vec3 velocity, float lifeTime, bool billboard);

 private:
  void ResetObject() override {}
  void MoveTo(const Vec3& position, bool billboard);

  Ref<engine::Text> _text;
};

/// Emits pooled texts, from its first frame on.
class TextParticleSystem : public Component {
 public:
  static void Describe(Schema<TextParticleSystem>& schema);

  void Emit(const Vec3& position, std::string text, const Vec3& velocity, float lifetime, bool billboard = true);

 private:
  void OnFirstFrame() override;

  Ref<TextParticle> _textPrefab;
  ObjectPool<TextParticle>::Handle _textPool;
};

namespace ParticleSystemExtensions {

/// Emits one particle.
void StartTrail(engine::ParticleSystem& self);
void NullifyAllParticleLifetimes(Ref<engine::ParticleSystem> self);
/// Runs `FadeTrailCoroutine` on the shared helper.
void FadeTrail(Ref<engine::ParticleSystem> self, float decaySpeed = 0.0025f);
/// Shortens the trails by `decaySpeed` a frame, then ends the particles and restores the setting. Without a decay it
/// ends them at once.
Routine FadeTrailCoroutine(Ref<engine::ParticleSystem> particleSystem, float decaySpeed);

}  // namespace ParticleSystemExtensions

/// Plays the particle system beside it whenever it is enabled.
class ParticleSystemAutoplay : public Component {
 public:
  void Init();

 private:
  void OnCreate() override { Init(); }
  void OnEnable() override;

  Ref<engine::ParticleSystem> _particleSystem;
};

/// Moves the renderer beside it in the drawing order, once, and removes itself.
class RenderQueueModifier : public Component {
 public:
  static void Describe(Schema<RenderQueueModifier>& schema);

 private:
  void OnCreate() override;

  int _modifier = 0;
};

}  // namespace tools
