#pragma once

#include "engine/canvas/sprite.h"
#include "engine/render/renderer.h"

namespace engine {

/// Shows a flat, unlit picture in the world, centred in its object's xy plane.
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() : Renderer(Blend::Alpha) {}
  static void Describe(Schema<SpriteRenderer>& schema);
  void AddTo(DrawList& list) const override;
  /// The box around its corners as they lie in its object's plane.
  Bounds WorldBounds() const;

  Sprite sprite;
  Vec2 size{1};
  /// Turns to the camera instead.
  bool billboard = false;
};

}  // namespace engine
