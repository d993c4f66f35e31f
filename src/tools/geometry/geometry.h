#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/math.h"

namespace engine {
struct Bitmap;
class Camera;
struct PathState;
}  // namespace engine

// A 2D vector (a, b) stands for the point (a, 0, b) on the ground.
namespace tools {

using engine::Vec2;
using engine::Vec3;

/// A normalised blend the short way round, by `t` held to 0..1; cheaper than `Slerp`, but not at an even speed.
engine::Quat BlendRotations(const engine::Quat& from, const engine::Quat& to, float t);

namespace Vector2Util {
inline const Vec2 Zero{0}, One{1}, Up{0, 1}, Down{0, -1}, Left{-1, 0}, Right{1, 0};
}

namespace Vector3Util {
inline const Vec3 Zero{0}, One{1}, Forward{0, 0, 1}, Back{0, 0, -1}, Up{0, 1, 0}, Down{0, -1, 0}, Left{-1, 0, 0},
    Right{1, 0, 0};
}

/// A short angle is a direction in whole degrees from forward, negative to the left; this one is no direction.
inline constexpr int16_t kNoShortAngle = INT16_MAX;

namespace Vector2Extensions {

inline Vec3 ToVector3(Vec2 v) { return {v.x, 0, v.y}; }
inline Vec2 ToVector2(const Vec3& v) { return {v.x, v.z}; }
/// From above only.
inline Vec2 ClampValues(Vec2 v, float max) { return glm::min(v, max); }
int16_t AsShortAngle(const Vec3& direction);
inline int16_t AsShortAngle(Vec2 direction) { return AsShortAngle(ToVector3(direction)); }

}  // namespace Vector2Extensions

namespace ShortExtensions {
Vec3 AngleAsDirection(int16_t angle);
}

namespace GeometryUtils {

inline bool IsFacingDirection(const Vec3& directionA, const Vec3& directionB) {
  return glm::dot(directionA, directionB) > 0;
}
/// Of two endless lines; none when they are parallel.
std::optional<Vec2> GetLineIntersectionPoint(Vec2 point1Start, Vec2 point1End, Vec2 point2Start, Vec2 point2End);

}  // namespace GeometryUtils

namespace BoundsExtensions {
/// Widens the first over the ground to take in the second; its height stays.
engine::Bounds CombineBounds(const engine::Bounds& firstBounds, const engine::Bounds& secondBounds);
}  // namespace BoundsExtensions

namespace CameraExtensions {
/// False without a camera.
bool AreBoundsVisible(const engine::Camera* camera, const engine::Bounds& objectBounds);
}  // namespace CameraExtensions

namespace NavMeshAgentUtils {
/// Also true when there is no way there.
bool HasReachedDestination(const engine::PathState& agent);
}  // namespace NavMeshAgentUtils

namespace TextureUtil {
/// In pixels from the bottom left; of no size for a picture that shows nothing.
engine::Rect GetNonTransparentRect(const engine::Bitmap& texture);
}  // namespace TextureUtil

}  // namespace tools
