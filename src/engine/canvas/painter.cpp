/*
 * Turns painted shapes into screen-space triangles and groups them for drawing. The public calls
 * place corners in the object's space; `Add` applies the current state's transform, alpha and
 * clip, drops shapes with no area left within the clip and hands the rest to the batch that
 * `BatchFor` picks. Each shape uses the state in force when it is added, so the state has to be
 * set first.
 */
#include "engine/canvas/painter.h"

#include "engine/canvas/font.h"
#include "engine/input/input.h"

namespace engine {
namespace {

Rect Spanning(Vec2 min, Vec2 max) { return {min, max - min}; }

std::array<Corner, 4> Corners(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color bottom, Color top) {
  return {{{min, uvMin, bottom},
           {{max.x, min.y}, {uvMax.x, uvMin.y}, bottom},
           {max, uvMax, top},
           {{min.x, max.y}, {uvMin.x, uvMax.y}, top}}};
}

}  // namespace

void Painter::Fan(const Paint& paint, std::span<const Corner> corners) { Add(paint, corners, {_state.saturation, 0}); }

void Painter::Quad(const Paint& paint, Vec2 min, Vec2 max, Vec2 uvBottomLeft, Vec2 uvTopRight, Color color) {
  // Everything gathered so far would lie under such a quad, so it is discarded before the quad
  // itself is added.
  if (HidesEverything(paint, min, max, color)) {
    _batches.clear();
    _coversScreen = true;
  }
  if (max.x > min.x && max.y > min.y) Fan(paint, Corners(min, max, uvBottomLeft, uvTopRight, color, color));
}

void Painter::Letter(const Glyph& glyph, const Rect& box, float size, float swell, Color bottom, Color top) {
  // Software drawing pays for every pixel, so the margin that the ink does not reach is cut off.
  constexpr float kSoftEdge = 3;
  const float reach = GlyphSheet::kReach * size;
  // With a reach of 16 and a swell of 4 the margin is 16 - 4 - 3 = 9, and ink ends at 0.5 - 4 / 32
  // = 0.375; with no swell it ends at 0.5.
  const float margin = std::max(0.0f, reach - swell - kSoftEdge);
  const Vec2 uvMargin = (glyph.uvTopRight - glyph.uvBottomLeft) * margin / box.size;
  const float scale = glm::length(Vec2(_state.toScreen[1]));
  Add({Paint::Kind::Glyphs},
      Corners(box.min + margin, box.Max() - margin, glyph.uvBottomLeft + uvMargin, glyph.uvTopRight - uvMargin, bottom,
              top),
      {0.5f - swell / (2 * reach), 2 * reach * scale});
}

void Painter::Add(const Paint& paint, std::span<const Corner> corners, Vec2 shading) {
  if (corners.size() < 3) return;
  Vec2 min(INFINITY);
  Vec2 max(-INFINITY);
  _placed.clear();
  for (const Corner& corner : corners) {
    const Vec2 position = _state.toScreen * Vec4(corner.position, 0, 1);
    min = glm::min(min, position);
    max = glm::max(max, position);
    _placed.push_back({position, corner.uv, Pack(corner.color), shading});
  }
  const Rect bounds = _state.clip ? Intersection(Spanning(min, max), *_state.clip) : Spanning(min, max);
  if (!(bounds.size.x > 0 && bounds.size.y > 0)) return;

  std::vector<CanvasVertex>& vertices = BatchFor(paint, bounds).vertices;
  // Four corners give the triangles 0 1 2 and 0 2 3, so the corners must go round a convex shape.
  for (size_t i = 2; i < _placed.size(); ++i) vertices.insert(vertices.end(), {_placed[0], _placed[i - 1], _placed[i]});
}

// Searches from the newest batch back. A match is tested before overlap, because triangles
// appended to a batch land on top of its earlier ones. A different batch that overlaps ends the
// search: joining one below it would put the shape underneath.
CanvasBatch& Painter::BatchFor(const Paint& paint, const Rect& bounds) {
  for (auto batch = _batches.rbegin(); batch != _batches.rend(); ++batch) {
    if (batch->paint == paint && batch->clip == _state.clip) {
      batch->bounds = Spanning(glm::min(batch->bounds.min, bounds.min), glm::max(batch->bounds.Max(), bounds.Max()));
      return *batch;
    }
    if (Overlap(batch->bounds, bounds)) break;
  }
  return _batches.emplace_back(CanvasBatch{paint, _state.clip, bounds});
}

std::array<uint8_t, 4> Painter::Pack(Color color) const {
  const float alpha = Clamp01(color.a * _state.alpha);
  const float grey = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
  // Red at saturation 0 and alpha 0.5 has a grey of 0.3, so each channel becomes 0.3 * 0.5 * 255 +
  // 0.5 = 38.75, stored as 38.
  const auto channel = [&](float value) {
    return uint8_t(Clamp01(Lerp(grey, value, _state.saturation)) * alpha * 255 + 0.5f);
  };
  return {channel(color.r), channel(color.g), channel(color.b), uint8_t(alpha * 255 + 0.5f)};
}

bool Painter::HidesEverything(const Paint& paint, Vec2 min, Vec2 max, Color color) const {
  // A turned quad is ruled out because `Enclose` gives the box around it, which can cover the
  // screen when the quad does not.
  const bool upright = _state.toScreen[0].y == 0;
  if (paint.kind != Paint::Kind::Solid || color.a * _state.alpha < 1 || _state.clip || !upright) return false;
  const Rect screen{Vec2(0), kScreenSize};
  return Intersection(Enclose(_state.toScreen, Spanning(min, max)), screen) == screen;
}

Rect Enclose(const Mat4& transform, const Rect& box) {
  const Vec2 center = transform * Vec4(box.Center(), 0, 1);
  const Vec2 size = glm::abs(Vec2(transform[0]) * box.size.x) + glm::abs(Vec2(transform[1]) * box.size.y);
  return {center - size / 2.0f, size};
}

Rect Intersection(const Rect& a, const Rect& b) {
  const Vec2 min = glm::max(a.min, b.min);
  return Spanning(min, glm::max(min, glm::min(a.Max(), b.Max())));
}

bool Overlap(const Rect& a, const Rect& b) {
  const Rect shared = Intersection(a, b);
  return shared.size.x > 0 && shared.size.y > 0;
}

}  // namespace engine
