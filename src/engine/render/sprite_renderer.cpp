/*
 * Turns a visible sprite into one quad of the draw list, spanned by its object's x and y axes or,
 * for a billboard, by the camera's.
 */
#include "engine/render/sprite_renderer.h"

#include <glm/common.hpp>

#include "engine/render/quad_writer.h"

namespace engine {

void SpriteRenderer::Describe(Schema<SpriteRenderer>& schema) {
  schema.Base<Renderer>()
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("size", &SpriteRenderer::size)
      .Field("billboard", &SpriteRenderer::billboard);
}

void SpriteRenderer::AddTo(DrawList& list) const {
  if (!sprite || color.a <= 0) return;
  const Mat4& world = GetObject().WorldMatrix();
  // A billboard takes its directions from the view but keeps the object's scale, which is the
  // length of the matrix columns.
  const Vec3 right = billboard ? list.view.right * glm::length(world[0]) : Vec3(world[0]);
  const Vec3 up = billboard ? list.view.up * glm::length(world[1]) : Vec3(world[1]);
  QuadWriter(list, *this, sprite, Position()).AddQuad(Position(), right * (size.x / 2), up * (size.y / 2), kWhite);
}

Bounds SpriteRenderer::WorldBounds() const {
  const Mat4& world = GetObject().WorldMatrix();
  return {Position(), glm::abs(Vec3(world[0])) * size.x + glm::abs(Vec3(world[1])) * size.y};
}

}  // namespace engine
