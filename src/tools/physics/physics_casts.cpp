/*
 * Finds the colliders inside a shape, and uses that to look for free places. `Cast` turns a
 * described shape into one of the overlap tests, and `DrawGizmos` draws the same description,
 * except for capsules. The position searches probe one candidate after another with a capsule or
 * sphere test and take the first that touches nothing in the mask. They log a warning when they
 * run out of attempts.
 */
#include "tools/physics/physics_casts.h"

#include "engine/base/random.h"
#include "engine/physics/layer_collisions.h"
#include "engine/render/debug_draw.h"
#include "tools/geometry/geometry.h"

namespace tools {

using engine::Shape;

void PhysicsCastData::Describe(Schema<PhysicsCastData>& schema) {
  using Self = PhysicsCastData;
  schema.Field("_type", &Self::_type)
      .Field("_coneRange", &Self::_coneRange)
      .Field("_coneAngle", &Self::_coneAngle)
      .Field("_boxSize", &Self::_boxSize)
      .Field("_sphereRadius", &Self::_sphereRadius)
      .Field("_capsuleRadius", &Self::_capsuleRadius)
      .Field("_capsuleHeight", &Self::_capsuleHeight)
      .Field("_castDistanceFromOrigin", &Self::_castDistanceFromOrigin);
}

// Measured from where the shape starts, so the cast distance from the origin is not included. A
// capsule has no range here and throws.
float PhysicsCastData::ActualRange() const {
  switch (_type) {
    case PhysicsCastType::Box:
      return _boxSize.y;
    case PhysicsCastType::Cone:
      return _coneRange;
    case PhysicsCastType::Sphere:
      return _sphereRadius;
    default:
      throw std::out_of_range("this shape has no range");
  }
}

namespace PhysicsCastingUtil {
namespace {

// Lays the size on the ground plane: x is the width, y the depth along z, and the height is fixed.
// A size of (2, 4) is passed on as (1, 0.5, 2).
Shape FlatBox(const Vec3& center, const Quat& rotation, Vec2 size) {
  return Shape::Box(center, Vec3(size.x, 1, size.y) / 2.0f, rotation);
}

// Sweeps over a distance of 0, so the direction is only there to fill the parameter and the hits
// are those at the shape's own place.
Colliders SweepInPlace(const Shape& shape, LayerMask mask) {
  Colliders found;
  for (const engine::RayHit& hit : engine::SweepAll(shape, engine::kForward, 0, mask)) found.push_back(hit.collider);
  return found;
}

}  // namespace

// Only a cone can give an empty optional; the other shapes give an empty list when they find
// nothing. An unknown type throws.
std::optional<Colliders> Cast(const Vec3& origin, const Quat& rotation, const PhysicsCastData& data, LayerMask mask) {
  const Vec3 forward = rotation * engine::kForward;
  // The height is dropped after the offset is added, so neither the origin's height nor a tilted
  // rotation lifts the start. From (3, 5, 2) with forward (0, 0, 1) and a distance of 2, the start
  // is (3, 0, 4).
  const Vec3 start = (origin + forward * data.CastDistanceFromOrigin()) * Vec3(1, 0, 1);
  switch (data.Type()) {
    case PhysicsCastType::Box:
      // The box is placed by its center, so it is pushed out by half its depth to begin at `start`
      // rather than straddle it.
      return BoxCast(start + forward * (data.BoxSize().y / 2), rotation, data.BoxSize(), mask);
    case PhysicsCastType::Cone:
      return ConeCast(start, rotation, data.ConeRange(), data.ConeAngle(), mask);
    case PhysicsCastType::Sphere:
      return SphereCast(start, data.SphereRadius(), mask);
    case PhysicsCastType::Capsule:
      return CapsuleCast(start, data.CapsuleHeight(), data.CapsuleRadius(), mask);
  }
  throw std::out_of_range("this shape cannot be cast");
}

Colliders BoxCast(const Vec3& center, const Quat& rotation, Vec2 size, LayerMask mask) {
  return engine::OverlapAll(FlatBox(center, rotation, size), mask);
}

Colliders SphereCast(const Vec3& center, float radius, LayerMask mask) {
  return engine::OverlapAll(Shape::Sphere(center, radius), mask);
}

// `height` is the distance between the two end points handed to the shape, half of it on either
// side of `center`.
Colliders CapsuleCast(const Vec3& center, float height, float radius, LayerMask mask) {
  const Vec3 toTop = engine::kUp * (height / 2);
  return engine::OverlapAll(Shape::Capsule(center - toTop, center + toTop, radius), mask);
}

// Narrows a sphere test down by direction. No value means that nothing was within range, while an
// empty list means that there were colliders in range but none of them inside the cone, so a
// caller has to allow for both.
std::optional<Colliders> ConeCast(const Vec3& origin, const Quat& rotation, float range, float angle, LayerMask mask) {
  Colliders found = SphereCast(origin, range, mask);
  if (found.empty()) return std::nullopt;
  std::erase_if(found, [&](const Ref<engine::Collider>& collider) {
    // Goes by the collider's position, so one that merely reaches into the cone with an edge is
    // dropped. The limit on the cosine falls evenly with the angle: 0 at 90, which keeps the front
    // half, and -1 at 180, which keeps all directions.
    return glm::dot(rotation * engine::kForward, engine::Normalized(collider->Position() - origin)) < 1 - angle / 90;
  });
  return found;
}

Colliders ClientBoxCast(const Vec3& center, const Quat& rotation, Vec2 size, LayerMask mask) {
  return SweepInPlace(FlatBox(center, rotation, size), mask);
}

Colliders ClientSphereCast(const Vec3& center, float radius, LayerMask mask) {
  return SweepInPlace(Shape::Sphere(center, radius), mask);
}

Colliders ClientCapsuleCast(const Vec3& point1, const Vec3& point2, float radius, LayerMask mask) {
  return SweepInPlace(Shape::Capsule(point1, point2, radius), mask);
}

// Tries the origin, then rings at distance factors 1, 2, 3 and so on. Within a ring the order of
// `DirectionMap` decides between free places. The origin is also returned on failure, so the
// result alone doesn't tell whether the place is free.
Vec3 FindNearestCollisionFreeCapsuleCast(const Vec3& origin, float height, float radius, int maxRounds,
                                         LayerMask mask) {
  if (CapsuleCast(origin, height, radius, mask).empty()) return origin;
  for (int ring = 1; ring <= maxRounds; ++ring) {
    for (const Vec3& direction : DirectionMap) {
      const Vec3 candidate = origin + direction * static_cast<float>(ring);
      if (CapsuleCast(candidate, height, radius, mask).empty()) return candidate;
    }
  }
  engine::LogWarning("FindNearestCollisionFreeCapsuleCast failed to find after {0} rounds.", maxRounds);
  return origin;
}

// The start keeps the origin's height here, whereas `Cast` tests from height 0. Capsules are not
// drawn and throw.
void DrawGizmos(const Vec3& origin, const Quat& rotation, const PhysicsCastData& data, Color color) {
  const Vec3 forward = rotation * engine::kForward;
  const Vec3 start = origin + forward * data.CastDistanceFromOrigin();
  switch (data.Type()) {
    case PhysicsCastType::Box:
      return DrawBoxGizmos(start + forward * (data.BoxSize().y / 2), data.BoxSize(), color, rotation);
    case PhysicsCastType::Cone:
      return DrawConeGizmos(start, rotation, data.ConeRange(), data.ConeAngle());
    case PhysicsCastType::Sphere:
      return DrawSphereGizmos(start, data.SphereRadius(), color);
    default:
      throw std::out_of_range("this shape cannot be drawn");
  }
}

void DrawBoxGizmos(const Vec3& center, Vec2 size, Color color, const Quat& rotation) {
  engine::DebugDraw::DrawSolid(FlatBox(center, rotation, size), color);
}

void DrawSphereGizmos(const Vec3& center, float radius, Color color) {
  engine::DebugDraw::DrawSolid(Shape::Sphere(center, radius), color);
}

void DrawConeGizmos(const Vec3& origin, const Quat& rotation, float range, float angle) {
  using namespace engine::DebugDraw;
  constexpr Color kRangeColor = kGreen.WithAlpha(0.3f);
  for (const float edge : {-angle, angle}) {
    const Vec3 direction = engine::AngleAxis(edge, engine::kUp) * rotation * engine::kForward;
    LineDrawn.Raise({origin, origin + direction * range, *currentColor});
  }
  // Shows the full reach, which is the sphere that `ConeCast` starts from.
  DrawSphereGizmos(origin, range, kRangeColor);
}

}  // namespace PhysicsCastingUtil

namespace CollisionUtil {
namespace {

using PhysicsCastingUtil::SphereCast;
using Vector2Extensions::ToVector3;

template <class Vector>
std::string Text(const Vector& vector) {
  return engine::ToValue(vector).ToText();
}

// The steps must stay in the order of the enumerators, since the value is used as an index. Any
// value past the four gives no step at all.
Vec3 StepOf(CollisionCheckDirection direction) {
  constexpr size_t kDirections = 4;
  const Vec3 steps[kDirections] = {Vector3Util::Right, Vector3Util::Left, Vector3Util::Back, Vector3Util::Forward};
  const auto index = static_cast<size_t>(direction);
  return index < kDirections ? steps[index] : Vector3Util::Zero;
}

}  // namespace

// Draws random places at the height of `center` until one is free of colliders and farther than
// `dangerDistance` from every danger point. Without danger points only the colliders count. When
// the attempts run out, it logs an error report and a warning and gives no value.
std::optional<Vec3> FindCollisionFreeRandomPosition(const Vec3& center, Vec2 bounds, float collisionFreeRadius,
                                                    LayerMask collisionMask, int maxAttempts,
                                                    std::span<const Vec3> dangerPoints, float dangerDistance) {
  // `bounds` is the full size: (10, 6) allows offsets of up to 5 along x and 3 along z.
  const Vec2 half = bounds / 2.0f;
  for (int attempt = 0; attempt < maxAttempts; ++attempt) {
    const Vec3 place =
        center + Vec3{engine::Random().Range(-half.x, half.x), 0, engine::Random().Range(-half.y, half.y)};
    if (SphereCast(place, collisionFreeRadius, collisionMask).empty() &&
        !IsInRangeOfPositions(place, dangerPoints, dangerDistance)) {
      return place;
    }
  }

  std::string report = "- - - - COLLISION FAIL DEBUG DATA - - - -\n";
  report += fmt::format("Center: {0} Bounds: {1} Collision free radius: {2} mask: {3} max attempts: {4}\n",
                        Text(center), Text(half), collisionFreeRadius, static_cast<int>(collisionMask), maxAttempts);
  for (const auto& collider : engine::OverlapAll(Shape::Box(center, ToVector3(half / 2.0f)), collisionMask)) {
    report += fmt::format("Hit collider: {0} at: {1}\n", collider->GetObject().Name(), Text(collider->Position()));
  }
  engine::Log(engine::LogLevel::Error, report);
  engine::LogWarning("Failed to find collision free random position after {0} attempts.", maxAttempts);
  return std::nullopt;
}

// The size is passed on whole, since the other overload does the halving.
std::optional<Vec3> FindCollisionFreeRandomPosition(const engine::Rect& bounds, float collisionFreeRadius,
                                                    LayerMask collisionMask, int maxAttempts,
                                                    std::span<const Vec3> dangerPoints, float dangerDistance) {
  return FindCollisionFreeRandomPosition(ToVector3(bounds.Center()), bounds.size, collisionFreeRadius, collisionMask,
                                         maxAttempts, dangerPoints, dangerDistance);
}

// Walks away from `position` in a straight line, then falls back on random places around it. Both
// stages may use up `maxAttempts`, so a failing call can make twice that many tests, and it may
// still end without a value.
std::optional<Vec3> FindCollisionFreePositionNearSpecifiedPosition(const Vec3& position, float collisionFreeRadius,
                                                                   LayerMask collisionMask, int maxAttempts,
                                                                   float offsetStep,
                                                                   CollisionCheckDirection collisionCheckDirection) {
  Vec3 place = position;
  for (int attempt = 0; attempt < maxAttempts; ++attempt) {
    // Moves before testing, so `position` itself is not tried: with a step of 2 and 5 attempts the
    // tests are at 2, 4, 6, 8 and 10.
    place += StepOf(collisionCheckDirection) * offsetStep;
    if (SphereCast(place, collisionFreeRadius, collisionMask).empty()) return place;
  }
  // The square is as wide as the walk was long and is centered on `position`. After a walk of 10
  // the random places lie within 5 on each axis.
  const float side = static_cast<float>(maxAttempts) * offsetStep;
  engine::LogWarning(
      "Failed to find collision free position near specified position after {0} attempts. fallback, trying to find a "
      "random free position at specified positon with {1} square meter",
      maxAttempts, side);
  return FindCollisionFreeRandomPosition(position, Vec2(side), collisionFreeRadius, collisionMask, maxAttempts);
}

// A distance equal to `range` counts as in range, and differences in height count too. With no
// positions the answer is false.
bool IsInRangeOfPositions(const Vec3& position, std::span<const Vec3> positions, float range) {
  return std::ranges::any_of(positions, [&](const Vec3& other) { return glm::distance(position, other) <= range; });
}

LayerMask GetCollisionBitmask(const Object& object) { return engine::LayerCollisions::MaskFor(object.Layer()); }

}  // namespace CollisionUtil
}  // namespace tools
