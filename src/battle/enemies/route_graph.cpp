/*
 * Finds the walking routes through a graph of points and tells where the terrain leaves room to
 * build. Points make their connectors on creation, and the controller follows them on its first
 * frame, when those of the scene's points exist.
 */
#include "battle/enemies/route_graph.h"

#include "engine/base/random.h"
#include "engine/physics/physics.h"

namespace game {

PathPointConnector::PathPointConnector(PathPoint& from, PathPoint& to)
    : From(from),
      To(to),
      Delta(to.Position() - from.Position()),
      WalkingDirection(engine::Normalized(Delta)),
      Distance(glm::length(Delta)) {}

Vec3 PathPointConnector::Lerp(float p) const { return engine::Lerp(From->Position(), To->Position(), p); }

void PathPoint::Describe(Schema<PathPoint>& schema) {
  schema.Field("connectedPoints", &PathPoint::connectedPoints);
  schema.Field("isStart", &PathPoint::isStart).Field("isEnd", &PathPoint::isEnd);
}

void PathPoint::OnCreate() {
  for (const Ref<PathPoint>& next : connectedPoints) connectors.emplace_back(*this, *next);
}

float EnemyWalkingPath::Distance() const {
  float total = 0;
  for (const PathPointConnector& connector : Path) total += connector.Distance;
  return total;
}

void PathPointsController::OnFirstFrame() {
  for (const Ref<PathPoint>& point : engine::FindComponents<PathPoint>()) {
    if (point->isStart) Follow(*point, {});
  }
}

// Goes depth first and stores a copy of the route at each end point. If A leads to B and C, and
// both lead to D, two routes result. A loop ends the search where it returns to a point already
// left.
void PathPointsController::Follow(const PathPoint& point, EnemyWalkingPath route) {
  if (point.isEnd) return enemyWalkingPaths.push_back(std::move(route));
  const auto leavesHere = [&](const PathPointConnector& passed) { return passed.From == &point; };
  if (std::ranges::any_of(route.Path, leavesHere)) return;  // it has come full circle
  for (const PathPointConnector& connector : point.connectors) {
    route.Path.push_back(connector);
    Follow(*connector.To, route);
    route.Path.pop_back();
  }
}

const EnemyWalkingPath& PathPointsController::GetRandomEnemyWalkingPath() const {
  return enemyWalkingPaths.at(engine::Random().Range(0, static_cast<int>(enemyWalkingPaths.size())));
}

void LevelController::Describe(Schema<LevelController>& schema) { schema.Field("terrain", &LevelController::terrain); }

bool LevelController::IsPointOnPath(const Vec3& worldPoint) const {
  constexpr float kAboveAllGround = 1000;
  // The ray also meets other objects, so only hits inside the terrain count. Where there is none,
  // the point counts as a way and cannot be built on.
  for (const engine::RayHit& hit : engine::RaycastAll({{worldPoint.x, kAboveAllGround, worldPoint.z}, -engine::kUp})) {
    if (hit.GetObject().IsInside(*terrain)) return hit.point.y < 1;
  }
  return true;
}

bool LevelController::IsValidBuildPosition(const Vec3& position, const Vec3& size) const {
  // Samples one diagonal: position 10, 10 with size 2, 2 tests 10, 10, then 12, 12 and 8, 8.
  return !IsPointOnPath(position) && !IsPointOnPath(position + size) && !IsPointOnPath(position - size);
}

}  // namespace game
