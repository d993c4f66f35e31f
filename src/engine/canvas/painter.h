#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace engine {

struct Glyph;

namespace gl {
class Texture;
}

/// What a triangle is filled with.
struct Paint {
  enum class Kind { Solid, Picture, Glyphs, Texture };

  Kind kind = Kind::Solid;
  int page = 0;
  const gl::Texture* texture = nullptr;

  bool operator==(const Paint&) const = default;
};

/// A corner of a shape, in the space of the object being painted.
struct Corner {
  Vec2 position{0};
  Vec2 uv{0};
  Color color;
};

struct CanvasVertex {
  Vec2 position;
  Vec2 uv;
  /// Premultiplied.
  std::array<uint8_t, 4> color;
  /// For pictures, x is the saturation. For glyphs, x is the distance at which ink ends and y the field's range in
  /// screen units.
  Vec2 shading;
};

/// Triangles that one draw call can show.
struct CanvasBatch {
  Paint paint;
  std::optional<Rect> clip;
  Rect bounds;
  std::vector<CanvasVertex> vertices;
};

/// Gathers the canvas's shapes, back to front, into as few batches as keep their order where they overlap.
class Painter {
 public:
  /// What the object being painted inherits from its place in the tree.
  struct State {
    Mat4 toScreen{1};
    float alpha = 1;
    float saturation = 1;
    std::optional<Rect> clip;
  };

  void SetState(const State& state) { _state = state; }

  /// Shapes filled from a picture or with plain colour.
  void Fan(const Paint& paint, std::span<const Corner> corners);
  void Quad(const Paint& paint, Vec2 min, Vec2 max, Vec2 uvBottomLeft, Vec2 uvTopRight, Color color);
  /// A glyph of that font size, grown by `swell` on all sides.
  void Letter(const Glyph& glyph, const Rect& box, float size, float swell, Color bottom, Color top);

  const std::vector<CanvasBatch>& Batches() const { return _batches; }
  /// An opaque colour fills the screen, so nothing behind the canvas needs drawing.
  bool CoversScreen() const { return _coversScreen; }

 private:
  void Add(const Paint& paint, std::span<const Corner> corners, Vec2 shading);
  CanvasBatch& BatchFor(const Paint& paint, const Rect& bounds);
  std::array<uint8_t, 4> Pack(Color color) const;
  bool HidesEverything(const Paint& paint, Vec2 min, Vec2 max, Color color) const;

  State _state;
  bool _coversScreen = false;
  std::vector<CanvasBatch> _batches;
  std::vector<CanvasVertex> _placed;
};

/// The smallest rectangle around `box` once it is transformed.
Rect Enclose(const Mat4& transform, const Rect& box);
/// Has no area when the two lie apart.
Rect Intersection(const Rect& a, const Rect& b);
bool Overlap(const Rect& a, const Rect& b);

}  // namespace engine
