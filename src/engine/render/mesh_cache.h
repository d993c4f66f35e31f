#pragma once

#include <map>
#include <optional>
#include <unordered_map>

#include "engine/render/gl.h"
#include "engine/render/mesh_data.h"

namespace engine {

/// A mesh in the graphics driver's hands.
struct GpuMesh {
  explicit GpuMesh(const MeshData& data);

  gl::VertexArray layout;
  gl::Buffer vertices;
  gl::Buffer indices;
  int indexCount;
  /// They follow the others.
  int shadowIndexCount;
  Bounds bounds;
  bool matte;
  std::optional<gl::Texture> picture;
};

/// Loads each model's meshes when the first of them is drawn.
class MeshCache {
 public:
  /// None, and one logged error, for a name that no baked model has.
  const GpuMesh* Find(std::string_view name);

 private:
  struct NameHash : std::hash<std::string_view> {
    using is_transparent = void;
  };

  const GpuMesh* Load(std::string_view name);

  std::map<std::string, std::vector<GpuMesh>> _models;
  std::unordered_map<std::string, const GpuMesh*, NameHash, std::equal_to<>> _byName;
};

}  // namespace engine
