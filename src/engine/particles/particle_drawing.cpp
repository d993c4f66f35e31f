/*
 * Turns living particles into quads and ribbons. PositionAt works out a place directly from the
 * birth values and an age, so it can also answer for earlier moments, which trails and facing
 * along the motion rely on. AddTo adds nothing for a system on a canvas; there CanvasParticles
 * calls AddQuads itself.
 */
#include "engine/particles/particle_system.h"
#include "engine/render/quad_writer.h"

namespace engine {
namespace {

constexpr int kTrailPoints = 6;
/// How far back a particle looks to find which way it is going.
constexpr float kMotionSeconds = 0.02f;

}  // namespace

Vec3 ParticleSystem::PositionAt(const Particle& particle, float age) const {
  const Mat4& world = GetObject().WorldMatrix();
  // Under drag, a push carries only so far and a fall levels off at a steady speed.
  const float coasted = drag > 0 ? (1 - std::exp(-drag * age)) / drag : age;
  // With drag 2 and gravity 10, after 1 second coasted is 0.43 and the fall about 2.8, against 5
  // without drag.
  const float fallen = gravity * (drag > 0 ? (age - coasted) / drag : age * age / 2);
  const Vec3 own = particle.start + particle.velocity * coasted;
  // Without worldSpace, start and velocity are local, so the particle follows its object. Drift
  // and fall keep to the world's axes and take only the object's scale.
  return (worldSpace ? own : Vec3(world * Vec4(own, 1))) + (drift * age - kUp * fallen) * glm::length(world[0]);
}

void ParticleSystem::AddTo(DrawList& list) const {
  if (!onCanvas) AddQuads(list);
}

void ParticleSystem::AddQuads(DrawList& list) const {
  if (_particles.empty() || !sprite) return;
  QuadWriter writer(list, *this, sprite, Position());
  const float scale = glm::length(GetObject().WorldMatrix()[0]);
  for (const Particle& particle : _particles) {
    if (particle.remainingLifetime > 0) DrawParticle(writer, list.view, particle, scale);
  }
}

void ParticleSystem::DrawParticle(QuadWriter& writer, const Viewpoint& view, const Particle& particle,
                                  float scale) const {
  const float age = particle.Age();
  const float life = age / particle.lifetime;
  const float width = particle.size * scale * SampleStops(sizeOverLife, life, 1.f);
  Color tint = particle.color * SampleStops(colorOverLife, life, kWhite);
  tint.a *= SampleStops(alphaOverLife, life, 1.f);
  const Vec3 position = PositionAt(particle, age);

  if (trail.enabled && trail.lifetime.max > 0) {
    // The trail is a share of the lifetime but does not reach back past birth: with a lifetime of
    // 2 and a span averaging 0.5 it covers 1 second, yet only 0.4 at age 0.4.
    const float reach = std::min(age, particle.lifetime * (trail.lifetime.min + trail.lifetime.max) / 2);
    std::array<RibbonPoint, kTrailPoints> points;
    for (int i = 0; i < kTrailPoints; ++i) {
      // Runs from 1 at the particle to 0 at the tail, so the ribbon thins and fades out.
      const float left = 1 - i / (kTrailPoints - 1.f);
      points[i] = {PositionAt(particle, age - reach * (1 - left)), width * trail.width * left,
                   tint.WithAlpha(tint.a * left)};
    }
    writer.AddRibbon(points);
  }

  const Vec3 right = facing == Facing::Ground ? kRight : view.right;
  const Vec3 up = facing == Facing::Ground ? kForward : view.up;
  float turn = (particle.rotation + particle.spin * age) * kDegreesToRadians;
  if (facing == Facing::Motion) {
    const Vec3 motion = position - PositionAt(particle, age - kMotionSeconds);
    // Points the quad's up axis along the motion: going right gives -90 degrees, for which up *
    // cosine - right * sine is right.
    turn = std::atan2(-glm::dot(motion, right), glm::dot(motion, up));
  }
  const float sine = std::sin(turn) * width / 2;
  const float cosine = std::cos(turn) * width / 2;
  const Vec3 centre = nearer == 0 ? position : position + Normalized(view.position - position) * (nearer * scale);
  writer.AddQuad(centre, right * cosine + up * sine, (up * cosine - right * sine) * stretch, tint);
}

}  // namespace engine
