/*
 * Turns a model into meshes and a tree of template objects whose renderers name those meshes by
 * number. The triangles of each part are welded into an indexed mesh relative to the part's origin
 * and hung on that part's node; the ground, if there is one, adds a last mesh with a painted
 * picture. The nodes stay in a flat list, in the order of the parts, until all are filled, and are
 * nested only at the end.
 */
#include "bake/model/baked_model.h"

#include <limits>
#include <unordered_map>

#include "bake/model/ground.h"
#include "bake/model/surface.h"
#include "engine/base/log.h"

namespace bake::model {
namespace {

using engine::MeshData;
using engine::Value;

/// Haze is worked out at the corners, so the ground needs some.
constexpr float kGroundCellSize = 10;

// Normals round to steps of 1/127 and colours to steps of 1/255, so 0.5 becomes 64 in the one and
// 128 in the other. Only colours are clamped; the components of a normal must already lie in
// -1..1.
engine::MeshVertex Compress(const Corner& corner, Vec3 origin) {
  const auto direction = [](float value) { return static_cast<int8_t>(std::lround(value * 127)); };
  const auto channel = [](float value) { return static_cast<uint8_t>(std::lround(engine::Clamp01(value) * 255)); };
  return {corner.position - origin,
          {direction(corner.normal.x), direction(corner.normal.y), direction(corner.normal.z), 0},
          {channel(corner.color.r), channel(corner.color.g), channel(corner.color.b), channel(corner.glow)}};
}

/// Shares the corners that are alike.
MeshData Weld(const Model& model, std::vector<Triangle> triangles, const std::vector<Triangle>& shadow, Vec3 origin) {
  // Counted before the shadow's triangles are appended, so it is the index where they begin: 10
  // visible triangles give 30.
  MeshData mesh{.shadowStart = static_cast<uint32_t>(3 * triangles.size()), .matte = model.scenery};
  for (const auto& [a, b, c] : shadow)
    triangles.push_back({Corner{a.position}, Corner{b.position}, Corner{c.position}});
  std::unordered_map<std::string, uint16_t> known;
  Vec3 min(INFINITY), max(-INFINITY);
  for (const Triangle& triangle : triangles) {
    for (const Corner& corner : triangle) {
      const engine::MeshVertex vertex = Compress(corner, origin);
      // The key is the compressed vertex, so corners whose normals or colours round alike are
      // shared too. The number offered is the next free one; a known vertex keeps its first.
      const auto [entry, added] = known.emplace(std::string(reinterpret_cast<const char*>(&vertex), sizeof vertex),
                                                static_cast<uint16_t>(mesh.vertices.size()));
      if (added) mesh.vertices.push_back(vertex);
      mesh.indices.push_back(entry->second);
      min = glm::min(min, vertex.position);
      max = glm::max(max, vertex.position);
    }
  }
  // Numbers too large for 16 bits have wrapped by now, but the throw discards the mesh before its
  // indices are used.
  if (mesh.vertices.size() >= std::numeric_limits<uint16_t>::max()) {
    throw engine::Error("a part of model {} has too many corners; split it into several", model.name);
  }
  mesh.bounds = {(min + max) / 2.f, max - min};
  return mesh;
}

std::vector<Triangle> GroundTriangles(const Ground& ground) {
  // Rounding up keeps cells within kGroundCellSize: a side of 25 gets 3 cells of about 8.3.
  const glm::ivec2 cells = glm::ceil((ground.max - ground.min) / kGroundCellSize);
  const auto corner = [&](int x, int z) {
    const Vec2 at = glm::mix(ground.min, ground.max, Vec2(x, z) / Vec2(cells));
    return Corner{{at.x, 0, at.y}, engine::kUp};
  };
  std::vector<Triangle> triangles;
  for (int z = 0; z < cells.y; ++z) {
    for (int x = 0; x < cells.x; ++x) {
      // Both triangles run counterclockwise seen from above, in agreement with their upward
      // normals.
      triangles.push_back({corner(x, z), corner(x, z + 1), corner(x + 1, z + 1)});
      triangles.push_back({corner(x, z), corner(x + 1, z + 1), corner(x + 1, z)});
    }
  }
  return triangles;
}

}  // namespace

BakedModel Bake(const Model& model) {
  BakedModel baked;
  // The mesh is named by its place in the list, so the name must be made before the mesh is
  // pushed.
  const auto attach = [&](Value& node, MeshData mesh) {
    Value renderer = Value::Map{{"mesh", fmt::format("{}:{}", model.name, baked.meshes.size())}};
    if (model.scenery) renderer.Set("castsShadow", false);
    node.Set("MeshRenderer", std::move(renderer));
    baked.meshes.push_back(std::move(mesh));
  };
  const auto adopt = [](Value& parent, Value child) {
    Value::List& children = (parent.Find("children") ? *parent.Find("children") : parent.Set("children", {})).AsList();
    children.insert(children.begin(), std::move(child));
  };

  const auto surfaces = BuildSurfaces(model, Detail::Play);
  // The shadows of scenery are painted on the ground.
  const auto shadows = model.scenery ? decltype(surfaces)(surfaces.size()) : BuildSurfaces(model, Detail::Shadow);
  std::vector<Value> nodes;
  for (size_t i = 0; i < model.parts.size(); ++i) {
    const Part& part = model.parts[i];
    Value& node = nodes.emplace_back(Value::Map{{"name", part.name}});
    if (!part.tag.empty()) node.Set("tag", part.tag);
    if (part.parent >= 0) {
      // Origins are all in the model's space, while a node's position is relative to its parent: 5
      // under a parent at 2 gives 3.
      const Vec3 offset = part.origin - model.parts[part.parent].origin;
      node.Set("position", Value::List{offset.x, offset.y, offset.z});
    }
    if (!surfaces[i].empty()) attach(node, Weld(model, surfaces[i], shadows[i], part.origin));
  }
  if (model.ground) {
    MeshData mesh = Weld(model, GroundTriangles(*model.ground), {}, Vec3(0));
    mesh.picture = PaintGround(model, surfaces).ToPng();
    Value node = Value::Map{{"name", "Ground"}};
    attach(node, std::move(mesh));
    adopt(nodes[0], std::move(node));
  }
  // A part comes after its parent in the list, so going backwards moves each node only once its
  // own children are inside it. Inserting at the front restores the order of the parts and leaves
  // the ground, adopted earlier, as the root's last child.
  for (size_t i = nodes.size() - 1; i > 0; --i) adopt(nodes[model.parts[i].parent], std::move(nodes[i]));
  baked.tree = std::move(nodes[0]);
  return baked;
}

}  // namespace bake::model
