#pragma once

#include <optional>

#include "engine/base/math.h"

namespace engine {

/// A convex volume in world space: every point within `radius` of a box. With no radius that is a box, with no
/// extents a sphere, and with extents along one axis a capsule.
struct Shape {
  static Shape Box(const Vec3& center, const Vec3& halfExtents, const Quat& rotation = kNoRotation);
  static Shape Sphere(const Vec3& center, float radius);
  static Shape Capsule(const Vec3& from, const Vec3& to, float radius);

  /// The point of the volume nearest to `point`, which is `point` itself inside it.
  Vec3 ClosestPoint(const Vec3& point) const;
  Bounds WorldBounds() const;

  Vec3 center{0};
  Quat rotation = kNoRotation;
  Vec3 halfExtents{0};
  float radius = 0;
};

struct Contact {
  float distance = 0;
  Vec3 point{0};
  Vec3 normal{0};
};

bool Overlaps(const Shape& a, const Shape& b);
/// Where a ray with a unit direction enters the shape; none when it starts inside.
std::optional<Contact> Intersect(const Ray& ray, const Shape& shape, float maxDistance);
/// Where `moving` first touches `fixed` along a unit direction; at distance 0 when they overlap already.
std::optional<Contact> Sweep(Shape moving, const Vec3& direction, const Shape& fixed, float maxDistance);

}  // namespace engine
