/*
 * Answers geometric questions about rotations, directions, lines, boxes, views, paths and
 * pictures, without keeping any state. `AsShortAngle` and `AngleAsDirection` are counterparts and
 * must agree on the forward axis, the sign and `kNoShortAngle`.
 */
#include "tools/geometry/geometry.h"

#include <glm/ext/quaternion_geometric.hpp>

#include "engine/physics/path_state.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "tools/numbers/float_util.h"

namespace tools {

engine::Quat BlendRotations(const engine::Quat& from, const engine::Quat& to, float t) {
  // A quaternion and its negative are the same rotation, so flipping one on a negative dot product
  // picks the shorter way. The blend cuts across the unit sphere and comes out too short, hence
  // the normalising.
  return glm::normalize(engine::Lerp(from, glm::dot(from, to) < 0 ? -to : to, t));
}

int16_t Vector2Extensions::AsShortAngle(const Vec3& direction) {
  if (engine::Normalized(direction) == Vec3(0)) return kNoShortAngle;
  const float angle = RoundHalfToEven(engine::AngleBetween(engine::kForward, direction));
  // The angle between two vectors has no sign, so x supplies the side: (-1, 0, 0) gives -90.
  return static_cast<int16_t>(direction.x < 0 ? -angle : angle);
}

Vec3 ShortExtensions::AngleAsDirection(int16_t angle) {
  return angle == kNoShortAngle ? Vec3(0) : engine::AngleAxis(angle, engine::kUp) * engine::kForward;
}

std::optional<Vec2> GeometryUtils::GetLineIntersectionPoint(Vec2 point1Start, Vec2 point1End, Vec2 point2Start,
                                                            Vec2 point2End) {
  const auto cross = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };
  const Vec2 first = point1End - point1Start;
  const Vec2 second = point2End - point2Start;
  const float determinant = cross(first, second);
  if (determinant == 0) return std::nullopt;
  // The quotient is the share of `first` to walk. For (0, 0) to (2, 0) and (1, -1) to (1, 1) it is
  // 2 / 4, which gives (1, 0). It may lie outside 0..1, beyond the given points.
  return point1Start + first * (cross(point2Start - point1Start, second) / determinant);
}

engine::Bounds BoundsExtensions::CombineBounds(const engine::Bounds& firstBounds, const engine::Bounds& secondBounds) {
  const Vec3 min = glm::min(firstBounds.Min(), secondBounds.Min());
  const Vec3 max = glm::max(firstBounds.Max(), secondBounds.Max());
  engine::Bounds combined{(min + max) / 2.0f, max - min};
  combined.center.y = firstBounds.center.y;
  combined.size.y = firstBounds.size.y;
  return combined;
}

bool CameraExtensions::AreBoundsVisible(const engine::Camera* camera, const engine::Bounds& objectBounds) {
  if (!camera) return false;
  // Each plane of the view is the matrix's last row plus or minus one of the others.
  const engine::Mat4 rows = glm::transpose(camera->ProjectionMatrix() * camera->ViewMatrix());
  for (int axis = 0; axis < 3; ++axis) {
    for (const engine::Vec4& plane : {rows[3] + rows[axis], rows[3] - rows[axis]}) {
      // This is how far the box extends towards the plane's inner side. If even that leaves it
      // behind one plane, it is out of view. Only the sign matters, so the planes need no
      // normalising.
      const float reach = glm::dot(glm::abs(Vec3(plane)), objectBounds.size / 2.0f);
      if (glm::dot(plane, engine::Vec4(objectBounds.center, 1)) + reach < 0) return false;
    }
  }
  return true;
}

bool NavMeshAgentUtils::HasReachedDestination(const engine::PathState& agent) {
  if (agent.status == engine::PathState::Status::Invalid) return true;
  const bool standsStill = engine::Normalized(agent.velocity) == Vec3(0);
  return !agent.pending && agent.remainingDistance <= agent.stoppingDistance && !agent.hasPath && standsStill;
}

engine::Rect TextureUtil::GetNonTransparentRect(const engine::Bitmap& texture) {
  constexpr int kAlpha = 3;
  Vec2 min(texture.width, texture.height);
  Vec2 max(0);
  for (int row = 0; row < texture.height; ++row) {
    for (int column = 0; column < texture.width; ++column) {
      if (texture.At(column, row)[kAlpha] == 0) continue;
      // Rows count from the top but the result from the bottom: in a height of 10, row 0 becomes y
      // = 9.
      const Vec2 pixel(column, texture.height - 1 - row);
      min = glm::min(min, pixel);
      max = glm::max(max, pixel + 1.0f);
    }
  }
  // A visible pixel makes `max` at least 1 both ways, so zero means that none was found.
  return max == Vec2(0) ? engine::Rect() : engine::Rect{min, max - min};
}

}  // namespace tools
