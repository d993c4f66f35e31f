/*
 * Vector and rotation helpers over glm, taking and giving degrees while glm works in radians.
 * Vectors without a direction lead to a zero angle or no rotation instead of a division by zero.
 * `FromEuler` and `ToEuler` depend on the same turning order, so they must change together.
 */
#include "engine/base/math.h"

#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace engine {

int ToInt(double value) {
  using Limits = std::numeric_limits<int>;
  // NaN is caught first, since clamping lets it through and its cast to int is undefined. 3e9
  // gives 2147483647.
  return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxDistance) {
  const float distance = glm::distance(from, to);
  // The test for 0 matters when `maxDistance` is negative: equal points would otherwise divide by
  // zero.
  return distance <= maxDistance || distance == 0 ? to : from + (to - from) * (maxDistance / distance);
}

float AngleBetween(const Vec3& a, const Vec3& b) {
  const float lengths = glm::length(a) * glm::length(b);
  // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
  return lengths < 1e-10f ? 0 : std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * kRadiansToDegrees;
}

Quat AngleAxis(float degrees, const Vec3& axis) {
  const Vec3 unit = Normalized(axis);
  return unit == Vec3(0) ? kNoRotation : glm::angleAxis(degrees * kDegreesToRadians, unit);
}

Quat FromEuler(const Vec3& degrees) {
  Quat rotation = kNoRotation;
  if (degrees.y != 0) rotation = glm::angleAxis(degrees.y * kDegreesToRadians, kUp);
  // A factor multiplied on the right acts before those already there, so z turns first and y last.
  if (degrees.x != 0) rotation *= glm::angleAxis(degrees.x * kDegreesToRadians, kRight);
  if (degrees.z != 0) rotation *= glm::angleAxis(degrees.z * kDegreesToRadians, kForward);
  return rotation;
}

Vec3 ToEuler(const Quat& rotation) {
  const glm::mat3 m = glm::mat3_cast(rotation);
  // glm indexes by column, so this is the height of the turned forward axis, negated.
  const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
  // Looking straight up or down, yaw and roll turn about the same axis: give it all to the yaw.
  const Vec3 radians = std::abs(sinPitch) > 0.999999f
                           ? Vec3(std::asin(sinPitch), std::atan2(-m[0][2], m[0][0]), 0)
                           : Vec3(std::asin(sinPitch), std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1]));
  // Without the cut-off, a rounding error of -1e-7 would wrap to almost 360.
  const auto wrap = [](float angle) { return std::abs(angle) < 1e-6f ? 0 : Repeat(angle * kRadiansToDegrees, 360); };
  return {wrap(radians.x), wrap(radians.y), wrap(radians.z)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const Vec3 z = Normalized(forward);
  if (z == Vec3(0)) return kNoRotation;
  Vec3 x = Normalized(glm::cross(up, z));
  // Here `up` is parallel to `z`, so another axis stands in for it. Looking straight up, x comes
  // out as `kRight`.
  if (x == Vec3(0)) x = Normalized(glm::cross(z, glm::cross(std::abs(z.x) < 0.9f ? kRight : kForward, z)));
  return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Quat Slerp(const Quat& from, const Quat& to, float t) { return glm::slerp(from, to, Clamp01(t)); }

Mat4 ComposeMatrix(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  // The scale acts along the object's own axes, before the rotation.
  return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

}  // namespace engine
