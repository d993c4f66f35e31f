/*
 * Turns quads and ribbons into premultiplied vertices at the end of a draw list. The constructor
 * opens one batch there, and each added vertex raises the count of the list's last batch. A writer
 * must therefore finish before another is made on the same list, or its vertices would be counted
 * in the wrong batch.
 */
#include "engine/render/quad_writer.h"

#include "engine/render/renderer.h"

namespace engine {

QuadWriter::QuadWriter(DrawList& list, const Renderer& renderer, const Sprite& sprite, const Vec3& position)
    : _list(list), _tint(renderer.color), _additive(renderer.blend == Blend::Additive), _sprite(sprite.Info()) {
  list.quads.push_back({_sprite.page, renderer.renderQueue, position, list.quadVertices.size(), 0});
}

void QuadWriter::AddQuad(const Vec3& centre, const Vec3& right, const Vec3& up, const Color& color) {
  const auto bytes = Premultiply(color);
  AddVertex(centre - right - up, {0, 0}, bytes);
  AddVertex(centre - right + up, {0, 1}, bytes);
  AddVertex(centre + right + up, {1, 1}, bytes);
  AddVertex(centre + right - up, {1, 0}, bytes);
}

void QuadWriter::AddRibbon(std::span<const RibbonPoint> points) {
  const auto addEdge = [&](size_t i, float from) {
    const RibbonPoint& point = points[i];
    // The direction runs from the previous point to the next, and an end point stands in for its
    // missing neighbour. Two quads that meet at a point thus work out the same edge and leave no
    // gap.
    const Vec3 along = points[std::min(i + 1, points.size() - 1)].position - points[i > 0 ? i - 1 : 0].position;
    const Vec3 across = Normalized(glm::cross(along, _list.view.forward)) * point.width;
    const auto bytes = Premultiply(point.color);
    // The second edge runs the opposite way, so the four corners go round the quad instead of
    // crossing over.
    for (const float share : {from, 1 - from})
      AddVertex(point.position + across * (share - 0.5f), {share, 0.5f}, bytes);
  };
  // Adding to i, not subtracting from the size, keeps an empty span from wrapping round.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    addEdge(i, 0);
    addEdge(i + 1, 1);
  }
}

void QuadWriter::AddVertex(const Vec3& position, Vec2 share, const std::array<uint8_t, 4>& color) {
  _list.quadVertices.push_back(
      {position, _sprite.uvBottomLeft + (_sprite.uvTopRight - _sprite.uvBottomLeft) * share, color});
  ++_list.quads.back().vertexCount;
}

std::array<uint8_t, 4> QuadWriter::Premultiply(const Color& color) const {
  const Color tinted = color * _tint;
  const auto byte = [&](float channel) {
    return static_cast<uint8_t>(Clamp01(channel) * Clamp01(tinted.a) * 255 + 0.5f);
  };
  // Half-transparent full red gives 128 for both red and alpha. Additive colours get alpha 0,
  // which under premultiplied blending leaves what is behind undimmed.
  return {byte(tinted.r), byte(tinted.g), byte(tinted.b), byte(_additive ? 0 : 1)};
}

}  // namespace engine
