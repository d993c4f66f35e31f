/*
 * Uploads baked meshes to the graphics driver and finds them by name. Find answers from its name
 * table first; Load splits a new name into model and index, and reads the model's file on the
 * first request for that model. The pointers handed out stay valid while the cache lives, because
 * map entries do not move and each model's vector is filled only once.
 */
#include "engine/render/mesh_cache.h"

#include <charconv>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace engine {

GpuMesh::GpuMesh(const MeshData& data)
    : indexCount(static_cast<int>(data.shadowStart)),
      shadowIndexCount(static_cast<int>(data.indices.size() - data.shadowStart)),
      bounds(data.bounds),
      matte(data.matte) {
  // The vertex array records the index buffer and the attribute sources, so it is bound before the
  // fills and released before other code binds buffers. SetAttribute reads from the bound vertex
  // buffer, so the fill must come first.
  glBindVertexArray(layout.Id());
  vertices.Fill<MeshVertex>(GL_ARRAY_BUFFER, data.vertices, GL_STATIC_DRAW);
  indices.Fill<uint16_t>(GL_ELEMENT_ARRAY_BUFFER, data.indices, GL_STATIC_DRAW);
  gl::SetAttribute(0, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, position));
  gl::SetAttribute(1, 4, GL_BYTE, sizeof(MeshVertex), offsetof(MeshVertex, normal));
  gl::SetAttribute(2, 4, GL_UNSIGNED_BYTE, sizeof(MeshVertex), offsetof(MeshVertex, color));
  glBindVertexArray(0);
  if (const std::optional<Bitmap> bitmap = Bitmap::FromPng(data.picture)) picture.emplace(*bitmap);
}

const GpuMesh* MeshCache::Find(std::string_view name) {
  if (const auto found = _byName.find(name); found != _byName.end()) return found->second;
  const GpuMesh* mesh = Load(name);
  if (!mesh) LogError("there is no mesh '{}'; meshes are named like 'robots/01:0'", name);
  // The null is stored as well, so a wrong name is logged and looked up only once.
  _byName.emplace(name, mesh);
  return mesh;
}

const GpuMesh* MeshCache::Load(std::string_view name) {
  const size_t colon = name.rfind(':');
  size_t index = 0;
  // Without a colon or digits the index stays 0, so "robots/01" means the same as "robots/01:0".
  if (colon != std::string_view::npos) std::from_chars(name.data() + colon + 1, name.data() + name.size(), index);
  // The entry is made even when the file is absent, and its empty vector stops further reads.
  const auto [model, added] = _models.try_emplace(std::string(name.substr(0, colon)));
  if (added) {
    if (const std::optional<std::string> bytes = ReadContent("models/" + model->first + ".mesh")) {
      for (const MeshData& data : UnpackMeshes(*bytes)) model->second.emplace_back(data);
    }
  }
  return index < model->second.size() ? &model->second[index] : nullptr;
}

}  // namespace engine
