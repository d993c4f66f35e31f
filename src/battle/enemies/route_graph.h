#pragma once

#include "tools/prelude.h"
#include "tools/singletons/quill_singleton.h"

// Walking routes described as a graph, for maps whose ways fork. The six maps use plain lanes instead.
namespace game {

class PathPoint;

/// A straight way from one point to another.
struct PathPointConnector {
  PathPointConnector(PathPoint& from, PathPoint& to);
  Vec3 Lerp(float p) const;

  Ref<PathPoint> From, To;
  Vec3 Delta;
  Vec3 WalkingDirection;
  float Distance;
};

class PathPoint : public Component {
 public:
  static void Describe(Schema<PathPoint>& schema);

  bool isStart = false;
  bool isEnd = false;
  std::vector<PathPointConnector> connectors;

 private:
  void OnCreate() override;

  std::vector<Ref<PathPoint>> connectedPoints;
};

/// One way from a start to an end.
struct EnemyWalkingPath {
  float Distance() const;

  std::vector<PathPointConnector> Path;
};

/// Finds every route through the scene's path points.
class PathPointsController : public tools::QuillSingleton<PathPointsController> {
 public:
  /// Throws when there is no route.
  const EnemyWalkingPath& GetRandomEnemyWalkingPath() const;

  std::vector<EnemyWalkingPath> enemyWalkingPaths;

 private:
  void OnFirstFrame() override;
  void Follow(const PathPoint& point, EnemyWalkingPath route);
};

/// Knows where the terrain is a way, which is wherever it lies lower than 1.
class LevelController : public tools::QuillSingleton<LevelController> {
 public:
  static void Describe(Schema<LevelController>& schema);

  bool IsPointOnPath(const Vec3& worldPoint) const;
  bool IsValidBuildPosition(const Vec3& position, const Vec3& size) const;

 private:
  /// Its colliders make up the ground.
  Ref<Object> terrain;
};

}  // namespace game
