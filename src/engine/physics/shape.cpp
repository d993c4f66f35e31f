/*
 * Finds gaps and contacts between convex volumes, each a box core with a skin of `radius` around
 * it. `GapBetween` measures two volumes through their cores; `Overlaps` reads the width it gives,
 * and `Sweep` calls it again after each advance. A ray against a rounded shape is the sweep of a
 * single point, while one against a plain box is solved directly.
 */
#include "engine/physics/shape.h"

#include <limits>
#include <utility>

namespace engine {
namespace {

constexpr float kTouching = 1e-3f;
constexpr int kMostSteps = 256;

// Clamps in the box's own frame, then turns back: with half extents of 1, local (3, 0.5, 0)
// becomes (1, 0.5, 0). The extents must not be negative, which is why `Shape::Box` drops their
// signs.
Vec3 ClosestOnCore(const Shape& shape, const Vec3& point) {
  const Vec3 local = glm::conjugate(shape.rotation) * (point - shape.center);
  return shape.center + shape.rotation * glm::clamp(local, -shape.halfExtents, shape.halfExtents);
}

/// How far the shape reaches from its centre along a unit direction.
float Reach(const Shape& shape, const Vec3& direction) {
  return glm::dot(glm::abs(glm::conjugate(shape.rotation) * direction), shape.halfExtents) + shape.radius;
}

// `width` runs from skin to skin and is negative when the skins overlap; `onB` lies on the skin of
// the second shape.
struct Gap {
  float width;
  Vec3 onB;
  Vec3 towardsA;
};

/// Projecting back and forth between two convex cores closes in on their nearest points.
Gap GapBetween(const Shape& a, const Shape& b) {
  Vec3 onA = a.center;
  Vec3 onB = ClosestOnCore(b, onA);
  for (int step = 0; step < kMostSteps; ++step) {
    onA = ClosestOnCore(a, onB);
    const Vec3 previous = std::exchange(onB, ClosestOnCore(b, onA));
    // Stops once a round barely moves the point; the step limit bounds pairs that settle slowly.
    if (glm::distance(previous, onB) < kTouching / 100) break;
  }
  const Vec3 normal = Normalized(onA - onB);
  return {glm::distance(onA, onB) - a.radius - b.radius, onB + normal * b.radius, normal};
}

std::optional<Contact> IntersectBox(const Ray& ray, const Shape& box) {
  const Vec3 origin = glm::conjugate(box.rotation) * (ray.origin - box.center);
  const Vec3 direction = glm::conjugate(box.rotation) * ray.direction;
  float enter = -std::numeric_limits<float>::max(), leave = std::numeric_limits<float>::max();
  Vec3 normal(0);
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to these two faces never crosses them, so it misses unless it starts between
    // them; this also avoids dividing by zero.
    if (direction[axis] == 0) {
      if (std::abs(origin[axis]) > box.halfExtents[axis]) return std::nullopt;
      continue;
    }
    // The ray enters by the face that looks against it. From -5 towards +x, a half extent of 1 is
    // entered at 4 and left at 6.
    const float side = direction[axis] > 0 ? -1 : 1;
    if (const float near = (side * box.halfExtents[axis] - origin[axis]) / direction[axis]; near > enter) {
      enter = near;
      normal = Vec3(0);
      normal[axis] = side;
    }
    leave = std::min(leave, (-side * box.halfExtents[axis] - origin[axis]) / direction[axis]);
  }
  // A negative `enter` means a start inside or a box behind; `enter` past `leave` means one pair
  // of faces is left before another is reached.
  if (enter < 0 || enter > leave) return std::nullopt;
  return Contact{enter, ray.At(enter), box.rotation * normal};
}

}  // namespace

Shape Shape::Box(const Vec3& center, const Vec3& halfExtents, const Quat& rotation) {
  return {center, rotation, glm::abs(halfExtents), 0};
}

Shape Shape::Sphere(const Vec3& center, float radius) { return {center, kNoRotation, Vec3(0), radius}; }

Shape Shape::Capsule(const Vec3& from, const Vec3& to, float radius) {
  // `LookRotation` turns z towards `to`, so the core lies along z.
  return {(from + to) / 2.0f, LookRotation(to - from), {0, 0, glm::distance(from, to) / 2}, radius};
}

Vec3 Shape::ClosestPoint(const Vec3& point) const { return MoveTowards(ClosestOnCore(*this, point), point, radius); }

Bounds Shape::WorldBounds() const {
  return {center, Vec3(Reach(*this, kRight), Reach(*this, kUp), Reach(*this, kForward)) * 2.0f};
}

bool Overlaps(const Shape& a, const Shape& b) { return GapBetween(a, b).width <= kTouching; }

std::optional<Contact> Intersect(const Ray& ray, const Shape& shape, float maxDistance) {
  const auto contact = shape.radius == 0 ? IntersectBox(ray, shape)
                                         : Sweep(Shape::Sphere(ray.origin, 0), ray.direction, shape, maxDistance);
  // Distance 0 is how `Sweep` reports a start inside the shape, which a ray does not count.
  return contact && contact->distance > 0 && contact->distance <= maxDistance ? contact : std::nullopt;
}

std::optional<Contact> Sweep(Shape moving, const Vec3& direction, const Shape& fixed, float maxDistance) {
  // Each step goes as far as the plane that separates the two, which cannot overshoot.
  Contact contact{.normal = -direction};
  for (int step = 0; step < kMostSteps && contact.distance <= maxDistance; ++step) {
    const Gap gap = GapBetween(moving, fixed);
    contact.point = gap.onB;
    // Returns before the normal changes, keeping that of the last clear gap, or `-direction` if
    // the two touched at the start.
    if (gap.width <= kTouching) return contact;
    contact.normal = gap.towardsA;
    // The share of each unit travelled that narrows the gap: a gap of 2 closing at 0.5 allows 4.
    // At zero or below, the shapes can never meet.
    const float closing = -glm::dot(direction, gap.towardsA);
    if (closing <= 1e-6f) break;
    contact.distance += gap.width / closing;
    moving.center += direction * (gap.width / closing);
  }
  return std::nullopt;
}

}  // namespace engine
