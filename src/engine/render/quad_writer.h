#pragma once

#include <span>

#include "engine/canvas/sprite.h"
#include "engine/render/draw_list.h"

namespace engine {

class Renderer;

struct RibbonPoint {
  Vec3 position;
  float width;
  Color color;
};

/// Adds one renderer's quads, all showing the same picture, to a draw list.
class QuadWriter {
 public:
  /// `position` stands for them all when they are sorted.
  QuadWriter(DrawList& list, const Renderer& renderer, const Sprite& sprite, const Vec3& position);

  /// Replaces the renderer's colour for the quads that follow.
  void SetTint(const Color& tint) { _tint = tint; }
  /// `right` and `up` reach from the centre to the edges.
  void AddQuad(const Vec3& centre, const Vec3& right, const Vec3& up, const Color& color);
  /// A band turned to the camera, with the picture's middle row across it.
  void AddRibbon(std::span<const RibbonPoint> points);

 private:
  void AddVertex(const Vec3& position, Vec2 share, const std::array<uint8_t, 4>& color);
  std::array<uint8_t, 4> Premultiply(const Color& color) const;

  DrawList& _list;
  Color _tint;
  bool _additive;
  const SpriteInfo& _sprite;
};

}  // namespace engine
