/*
 * Creates particles, ages them and drops them when their time is up. Enabled systems join a shared
 * roster, from which StepAll steps those that play or still have particles. Start arms the
 * emitter, Step ages the particles and runs it, and Finish carries out the ending. Playing and
 * emitting are separate states: a one-shot that has emitted everything keeps playing until its
 * last particle dies.
 */
#include "engine/particles/particle_system.h"

#include "engine/base/static.h"

namespace engine {
namespace {

constexpr size_t kMostParticles = 1000;

Static<Roster<ParticleSystem>> systems;
/// Particles have their own chance, so that an effect more or less never changes how a battle goes.
Static<RandomStream> seeds;

}  // namespace

void ParticleSystem::Trail::Describe(Schema<Trail>& schema) {
  schema.Field("enabled", &Trail::enabled).Field("lifetime", &Trail::lifetime).Field("width", &Trail::width);
}

void ParticleSystem::Describe(Schema<ParticleSystem>& schema) {
  using Self = ParticleSystem;
  schema.Base<Renderer>()
      .Field("duration", &Self::duration)
      .Field("delay", &Self::delay)
      .Field("looping", &Self::looping)
      .Field("prewarm", &Self::prewarm)
      .Field("playOnEnable", &Self::playOnEnable)
      .Field("clock", &Self::clock)
      .Field("whenDone", &Self::whenDone)
      .Field("burst", &Self::burst)
      .Field("rate", &Self::rate)
      .Field("shape", &Self::shape)
      .Field("radius", &Self::radius)
      .Field("angle", &Self::angle)
      .Field("box", &Self::box)
      .Field("worldSpace", &Self::worldSpace)
      .Field("lifetime", &Self::lifetime)
      .Field("speed", &Self::speed)
      .Field("drift", &Self::drift)
      .Field("gravity", &Self::gravity)
      .Field("drag", &Self::drag)
      .Field("rotation", &Self::rotation)
      .Field("spin", &Self::spin)
      .Field("sprite", &Self::sprite)
      .Field("size", &Self::size)
      .Field("sizeOverLife", &Self::sizeOverLife)
      .Field("colors", &Self::colors)
      .Field("colorOverLife", &Self::colorOverLife)
      .Field("alphaOverLife", &Self::alphaOverLife)
      .Field("facing", &Self::facing)
      .Field("stretch", &Self::stretch)
      .Field("nearer", &Self::nearer)
      .Field("trail", &Self::trail)
      .Handler("Play", &Self::Play);
}

void ParticleSystem::StepAll() {
  systems->ForEach([](ParticleSystem& system) {
    // A stopped system is stepped until its particles are gone, but with _playing off it does not
    // reach Finish, so whenDone has no effect.
    if (system._playing || !system._particles.empty()) system.Step(Time::Delta(system.clock));
  });
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  systems->Join(this);
  _random = RandomStream(seeds->Bits());
  if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  systems->Leave(this);
  Stop(false);
  Clear(false);
}

template <class Action>
void ParticleSystem::ForSystems(bool withChildren, Action action) {
  if (!withChildren) return action(*this);
  GetObject().ForEachInTree([&](const Object& object) {
    for (const auto& component : object.Components()) {
      // Only an exact match of the class makes the cast valid.
      if (&component->Class() == &Class()) action(static_cast<ParticleSystem&>(*component));
    }
  });
}

void ParticleSystem::Play(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& system) { system.Start(); });
}

void ParticleSystem::Stop(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& system) { system._playing = system._emitting = false; });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& system) { system._particles.clear(); });
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn(0);
}

// The first particles wait for the step, because callers often place an effect only after they have woken it.
void ParticleSystem::Start() {
  // A loop under way is left alone. A one-shot starts over, and its living particles stay.
  if (looping && _emitting) return;
  _playing = _emitting = _burstDue = true;
  _time = -delay;
  // Prewarming owes the births of one longest lifetime: 20 at rate 10 and 2 seconds. The emitter's
  // first run spreads them over the past.
  _owed = prewarm ? rate * lifetime.max : 0;
}

void ParticleSystem::Step(float seconds) {
  // Ageing comes before the emitter, since newborns already carry their age. Dropping comes after
  // it, since a newborn may already have outlived its lifetime.
  for (Particle& particle : _particles) particle.remainingLifetime -= seconds;
  if (_emitting) RunEmitter(seconds);
  std::erase_if(_particles, [](const Particle& particle) { return particle.remainingLifetime <= 0; });
  if (_playing && !_emitting && _particles.empty()) Finish();
}

void ParticleSystem::RunEmitter(float seconds) {
  // The delay earns no births: a step from -0.1 to 0.3 counts as 0.3 seconds.
  const float before = std::max(_time, 0.f);
  _time += seconds;
  if (_time < 0) return;
  if (std::exchange(_burstDue, false)) Emit(burst);
  // A one-shot earns nothing past its duration: with duration 1 and rate 10, a step from 0.9 to
  // 1.1 adds one birth, not two. If 2.5 are then owed, the loop below spawns at ages 0.15 and 0.05
  // and leaves 0.5 for the next step.
  _owed += rate * ((looping ? _time : std::min(_time, duration)) - before);
  // Each is as old as it would be had it been born on time.
  for (_owed = std::min<float>(_owed, kMostParticles); _owed >= 1; _owed -= 1) Spawn((_owed - 1) / rate);
  if (_time < duration) return;
  // A loop rearms its burst for the next step and keeps its surplus time. A one-shot stops
  // emitting, and Step calls Finish once no particle is left.
  _emitting = _burstDue = looping;
  _time = Repeat(_time, duration);
}

void ParticleSystem::Spawn(float age) {
  // The cap holds for Emit as well; births beyond it are dropped.
  if (_particles.size() >= kMostParticles) return;
  const auto draw = [this](const MinMax& span) { return _random.Range(span.min, span.max); };
  Vec3 way = kUp;
  Vec3 place{0};
  if (shape == Shape::Box) {
    for (int axis = 0; axis < 3; ++axis) place[axis] = _random.Range(-0.5f, 0.5f) * box[axis];
  } else if (shape == Shape::Cone) {
    const Vec2 across = _random.InsideUnitCircle();
    // The rim of the disc leans out by the full angle and the centre goes straight up. With angle
    // 30 and across (0.5, 0), the sideways part is 0.25 and the upward part 0.97, a lean of about
    // 15 degrees.
    way = Normalized(Vec3(across.x, 0, across.y) * std::sin(angle * kDegreesToRadians) +
                     kUp * std::cos(angle * kDegreesToRadians * glm::length(across)));
    place = Vec3(across.x, 0, across.y) * radius;
  } else {
    way = _random.InsideUnitSphere();
    // A dome folds the lower half upwards; any other shape left here flattens the direction to the
    // horizontal plane.
    if (shape != Shape::Sphere) way.y = shape == Shape::Dome ? std::abs(way.y) : 0;
    way = Normalized(way);
    // The direction has length 1, so particles start on the surface, not inside it.
    place = way * radius;
  }

  // The draws run in the order written, so reordering them changes what a given seed yields.
  Particle particle{.start = place,
                    .velocity = way * draw(speed),
                    .lifetime = draw(lifetime),
                    .size = draw(size),
                    .rotation = draw(rotation),
                    .spin = draw(spin)};
  particle.remainingLifetime = particle.lifetime - age;
  if (!colors.empty()) particle.color = colors[_random.Range(0, static_cast<int>(colors.size()))];
  // Fixed in the world at birth, so the particle stays behind when the object moves. The 0 in the
  // velocity's vector leaves out the object's translation.
  if (worldSpace) {
    particle.start = GetObject().LocalToWorld(particle.start);
    particle.velocity = GetObject().WorldMatrix() * Vec4(particle.velocity, 0);
  }
  _particles.push_back(particle);
}

void ParticleSystem::Finish() {
  if (whenDone != Ending::Stay) {
    bool childBusy = false;
    ForSystems(true, [&](const ParticleSystem& system) {
      childBusy |= &system != this && system.IsActiveAndEnabled() && (system._playing || !system._particles.empty());
    });
    // _playing stays on, so Step calls this again next frame, until the other systems in the tree
    // are done.
    if (childBusy) return;
  }
  _playing = false;
  if (whenDone == Ending::Deactivate) GetObject().SetActive(false);
  if (whenDone == Ending::Destroy) GetObject().Destroy();
}

}  // namespace engine
