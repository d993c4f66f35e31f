/*
 * Writes meshes to a flat byte string and reads them back: a count, then each mesh's fields in
 * turn. The bytes carry no field names, so both functions must keep the same order and types, and
 * a change to either the order or MeshVertex makes earlier files unreadable.
 */
#include "engine/render/mesh_data.h"

#include "engine/base/bytes.h"

namespace engine {

std::string PackMeshes(const std::vector<MeshData>& meshes) {
  ByteWriter writer;
  writer.Write(static_cast<uint32_t>(meshes.size()));
  for (const MeshData& mesh : meshes) {
    writer.WriteArray(mesh.vertices);
    writer.WriteArray(mesh.indices);
    writer.Write(mesh.shadowStart);
    writer.Write(mesh.bounds);
    writer.Write(mesh.matte);
    writer.WriteText(mesh.picture);
  }
  return writer.Bytes();
}

std::vector<MeshData> UnpackMeshes(std::string_view bytes) {
  ByteReader reader(bytes);
  std::vector<MeshData> meshes(reader.Read<uint32_t>());
  for (MeshData& mesh : meshes) {
    mesh.vertices = reader.ReadArray<MeshVertex>();
    mesh.indices = reader.ReadArray<uint16_t>();
    mesh.shadowStart = reader.Read<uint32_t>();
    mesh.bounds = reader.Read<Bounds>();
    mesh.matte = reader.Read<bool>();
    mesh.picture = reader.ReadText();
  }
  return meshes;
}

}  // namespace engine
