#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace engine {

struct MeshVertex {
  Vec3 position;
  std::array<int8_t, 4> normal;
  /// The fourth channel is how much the vertex glows by itself.
  std::array<uint8_t, 4> color;
};

/// One rigid piece of a baked model. Its triangles run clockwise seen from outside.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
  /// The indices from here on are a much coarser shape, which casts the shadow.
  uint32_t shadowStart = 0;
  Bounds bounds;
  /// Scenery has no gloss or rim, which makes the many pixels it covers cheap.
  bool matte = false;
  /// A PNG stretched over the bounds as seen from above, nearest row first; most meshes have none.
  std::string picture;
};

/// The layout of a model's `.mesh` file. A mesh is named by its model and its place in the file: "robots/01:3".
std::string PackMeshes(const std::vector<MeshData>& meshes);
std::vector<MeshData> UnpackMeshes(std::string_view bytes);

}  // namespace engine
