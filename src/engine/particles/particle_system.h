#pragma once

#include "engine/base/random.h"
#include "engine/canvas/sprite.h"
#include "engine/particles/particle.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"

namespace engine {

class QuadWriter;
struct Viewpoint;

/// Emits, ages and draws small pictures. Its sizes and speeds grow with its object's scale, and it is emptied and
/// stopped when disabled. docs/content.md explains the fields.
class ParticleSystem : public Renderer {
 public:
  enum class Shape { Sphere, Dome, Cone, Ring, Box };
  enum class Facing { Camera, Ground, Motion };
  enum class Ending { Stay, Deactivate, Destroy };

  /// The streak that each particle leaves.
  struct Trail {
    static void Describe(Schema<Trail>& schema);

    bool enabled = false;
    /// As a share of the particle's lifetime.
    MinMax lifetime = 1;
    /// As a share of the particle's size.
    float width = 0.5f;
  };

  ParticleSystem() : Renderer(Blend::Alpha) {}
  static void Describe(Schema<ParticleSystem>& schema);
  static void StepAll();

  /// Starts a cycle, keeping the live particles; a looping system that already runs just goes on.
  void Play(bool withChildren = true);
  /// Ends the emission; the live particles play out.
  void Stop(bool withChildren = true);
  void Clear(bool withChildren = true);
  void Emit(int count);
  /// From `Play` until it is stopped or its last particle is gone.
  bool IsPlaying() const { return _playing; }

  const std::vector<Particle>& Particles() const { return _particles; }
  /// Those with no lifetime left go at the next step.
  void SetParticles(std::vector<Particle> particles) { _particles = std::move(particles); }
  Vec3 WorldPosition(const Particle& particle) const { return PositionAt(particle, particle.Age()); }

  void AddTo(DrawList& list) const override;
  /// Also when it is `onCanvas`.
  void AddQuads(DrawList& list) const;

  // When
  float duration = 1;
  float delay = 0;
  bool looping = false;
  bool prewarm = false;
  bool playOnEnable = false;
  Clock clock = Clock::Game;
  Ending whenDone = Ending::Stay;
  int burst = 0;
  float rate = 0;

  // Where
  Shape shape = Shape::Sphere;
  float radius = 0;
  float angle = 25;
  Vec3 box{1};
  bool worldSpace = false;

  // How they move
  MinMax lifetime = 1;
  MinMax speed = 0;
  Vec3 drift{0};
  float gravity = 0;
  float drag = 0;
  MinMax rotation = 0;
  MinMax spin = 0;

  // How they look
  Sprite sprite;
  MinMax size = 1;
  std::vector<float> sizeOverLife;
  std::vector<Color> colors;
  Gradient colorOverLife;
  std::vector<float> alphaOverLife;
  Facing facing = Facing::Camera;
  float stretch = 1;
  float nearer = 0;
  Trail trail;

  /// Set by `CanvasParticles`.
  bool onCanvas = false;

 private:
  void OnEnable() override;
  void OnDisable() override;

  template <class Action>
  void ForSystems(bool withChildren, Action action);
  void Start();
  void Step(float seconds);
  void RunEmitter(float seconds);
  void Spawn(float age);
  void Finish();
  Vec3 PositionAt(const Particle& particle, float age) const;
  void DrawParticle(QuadWriter& writer, const Viewpoint& view, const Particle& particle, float scale) const;

  std::vector<Particle> _particles;
  RandomStream _random;
  bool _playing = false;
  bool _emitting = false;
  bool _burstDue = false;
  /// Into the cycle; negative during the delay.
  float _time = 0;
  /// The part of a particle that `rate` has earned but not yet emitted.
  float _owed = 0;
};

}  // namespace engine
