/*
 * Puts things of the world on the canvas: a camera's texture stretched over a rectangle, and the
 * particles of a system on the same object. The ParticleSystem builds its quads in world space,
 * and they are brought into the object's own space before the Painter gets them. Both elements
 * tint what they draw with their own colour.
 */
#include "engine/canvas/world_graphics.h"

#include <glm/matrix.hpp>

#include "engine/canvas/painter.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/draw_list.h"

namespace engine {
namespace {

// Undoes the multiplication by alpha. The 255s cancel, so {64, 32, 0, 128} gives red 0.5 and green
// 0.25; alpha 0 would divide by zero.
Color Straight(const std::array<uint8_t, 4>& premultiplied) {
  const auto [r, g, b, a] = premultiplied;
  return a == 0 ? kClear : Color{1.f * r / a, 1.f * g / a, 1.f * b / a, a / 255.f};
}

}  // namespace

void CameraImage::Describe(Schema<CameraImage>& schema) {
  schema.Base<Graphic>().Field("camera", &CameraImage::_camera);
}

void CameraImage::Draw(Painter& painter) const {
  const Rect box = GetRect().LocalRect();
  Camera::Enabled().ForEach([&](const Camera& camera) {
    const gl::Texture* texture = camera.GetObject().Name() == _camera ? CameraTexture(camera) : nullptr;
    if (texture) painter.Quad({Paint::Kind::Texture, 0, texture}, box.min, box.Max(), {0, 0}, {1, 1}, GetColor());
  });
}

void CanvasParticles::OnCreate() { GetComponent<ParticleSystem>()->onCanvas = true; }

void CanvasParticles::Draw(Painter& painter) const {
  const Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
  // A matrix scaled flat has no inverse to take the vertices back with.
  if (!system || system->Particles().empty() || glm::determinant(GetObject().WorldMatrix()) == 0) return;
  DrawList list;
  system->AddQuads(list);
  const Mat4 toLocal = glm::inverse(GetObject().WorldMatrix());
  std::array<Corner, 4> corners;
  // Four vertices make a quad, and the fourth sends it off. Without vertices the loop does not
  // run, so quads.front() is not asked of an empty list.
  for (size_t i = 0; i < list.quadVertices.size(); ++i) {
    const QuadVertex& vertex = list.quadVertices[i];
    corners[i % 4] = {toLocal * Vec4(vertex.position, 1), vertex.uv, Straight(vertex.color) * GetColor()};
    if (i % 4 == 3) painter.Fan({Paint::Kind::Picture, list.quads.front().page}, corners);
  }
}

}  // namespace engine
