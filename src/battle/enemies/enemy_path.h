#pragma once

#include "tools/prelude.h"

namespace game {

/// A lane: a line through points of the world.
class EnemyPath : public Component {
 public:
  static void Describe(Schema<EnemyPath>& schema) { schema.Field("_points", &EnemyPath::_points); }

  const std::vector<Vec3>& Points() const { return _points; }
  float TotalDistance() const { return _bakedFullDistances.empty() ? 0 : _bakedFullDistances.back(); }
  /// Measures the points.
  void Bake();
  /// The point at that fraction of its length. Below 0 it runs on before the first point; beyond 1 it is the last.
  Vec3 Lerp(float t) const;

 private:
  void OnLoaded() override { Bake(); }

  std::vector<Vec3> _points;
  /// From the first point to the end of each segment.
  std::vector<float> _bakedFullDistances;
};

/// A map's lanes. Bosses take the first.
class EnemyPathes : public Component {
 public:
  static void Describe(Schema<EnemyPathes>& schema) { schema.Field("_pathes", &EnemyPathes::_pathes); }

  const std::vector<Ref<EnemyPath>>& Pathes() const { return _pathes; }
  Vec3 Lerp(int pathIndex, float t) const { return _pathes.at(pathIndex)->Lerp(t); }

 private:
  std::vector<Ref<EnemyPath>> _pathes;
};

}  // namespace game
