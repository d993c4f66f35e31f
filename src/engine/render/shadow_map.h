#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/gl.h"

namespace engine {

/// The height of the highest caster along each of the main light's rays.
///
/// The map is laid over the screen, not the field: a ray is filed under the pixel where it meets the ground plane. Near
/// and far shadows are then equally sharp, and none of the map is spent on what the camera cannot see.
class ShadowMap {
 public:
  explicit ShadowMap(PixelSize size);

  /// From the world into the map's clip space.
  static Mat4 Projection(const Viewpoint& view, Vec3 lightDirection);

  /// Empties the map and directs drawing into it.
  void Begin() const;
  void Bind(int unit, bool soft) const;
  PixelSize Size() const { return _heights.Size(); }

 private:
  gl::Texture _heights;
  gl::Framebuffer _frame;
};

}  // namespace engine
