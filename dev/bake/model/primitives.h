#pragma once

#include <array>

#include "bake/model/model.h"

namespace bake::model {

/// Play gets as few triangles as will do, and shadows fewer still; pictures get round curves and the fine shapes.
enum class Detail { Shadow, Play, Picture };

struct Corner {
  Vec3 position;
  Vec3 normal;
  Vec3 color{1};
  float glow = 0;
};

using Triangle = std::array<Corner, 3>;

/// Points out of the surface, and is as long as twice the triangle's area.
Vec3 FaceNormal(const Triangle& triangle);

/// The shape's surface in the model's space, unpainted, clockwise seen from outside.
std::vector<Triangle> Tessellate(const Shape& shape, Detail detail);

}  // namespace bake::model
