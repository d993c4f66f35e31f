#pragma once

#include "engine/render/mesh_cache.h"
#include "engine/render/render_target.h"
#include "engine/render/shadow_map.h"

namespace engine {

/// Draws a `DrawList`: the shadow map, then opaque meshes in instanced batches, then the ink line round the figures,
/// then whatever is blended.
class WorldPainter {
 public:
  WorldPainter();

  /// Leaves `target` bound, with depth tests, culling and blending off.
  void Draw(const DrawList& list, const gl::RenderTarget& target);
  /// How many triangles of meshes the last `Draw` showed.
  int TriangleCount() const { return _triangleCount; }

 private:
  /// The shaders for meshes. Opaque ones are drawn in this order, from few triangles to many.
  enum Finish { kPainted, kMatte, kGlossy, kGlassy, kFinishCount };

  struct Item {
    const MeshDraw* draw;
    const GpuMesh* mesh;
    Finish finish;
    bool castsShadow;
    float depth;
  };

  void Gather(const DrawList& list);
  void Upload(const DrawList& list);
  void DrawShadows(PixelSize screen);
  void DrawOpaque();
  void DrawInk(const DrawList& list, const gl::RenderTarget& target);
  void DrawBlended(const DrawList& list);
  /// Draws the items from `first` on that can share one call, and returns the index after them.
  size_t DrawBatch(size_t first, bool shadowPass);
  void DrawQuads(const QuadDraw& quads);

  std::map<int, gl::Texture> _pages;
  MeshCache _meshes;
  std::array<gl::Program, kFinishCount> _meshPrograms;
  gl::Program _shadowProgram;
  gl::Program _inkProgram;
  gl::Program _quadProgram;
  std::optional<ShadowMap> _shadowMap;
  gl::Buffer _frameUniforms;
  gl::Buffer _instances;
  gl::Buffer _quadVertices;
  gl::Buffer _quadIndices;
  gl::VertexArray _quadLayout;
  gl::VertexArray _noLayout;
  size_t _quadCapacity = 0;
  /// Opaque ones first, by finish and mesh; `_instances` is in the same order.
  std::vector<Item> _items;
  int _triangleCount = 0;
};

}  // namespace engine
