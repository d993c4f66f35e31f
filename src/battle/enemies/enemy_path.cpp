/*
 * Measures a lane once as running totals of segment lengths, so that a fraction of its length
 * finds its point at even pace.
 */
#include "battle/enemies/enemy_path.h"

namespace game {

void EnemyPath::Bake() {
  _bakedFullDistances.clear();
  for (size_t i = 1; i < _points.size(); ++i) {
    _bakedFullDistances.push_back(TotalDistance() + glm::distance(_points[i - 1], _points[i]));
  }
}

Vec3 EnemyPath::Lerp(float t) const {
  const float along = TotalDistance() * t;
  float start = 0;
  for (size_t i = 0; i < _bakedFullDistances.size(); ++i) {
    const float end = _bakedFullDistances[i];
    // The test `end > start` passes over segments without length, which would divide by zero.
    if (along <= end && end > start) {
      return engine::LerpUnclamped(_points[i], _points[i + 1], (along - start) / (end - start));
    }
    start = end;
  }
  return _points.empty() ? Position() : _points.back();
}

}  // namespace game
