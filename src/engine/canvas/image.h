#pragma once

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/sprite.h"

namespace engine {

struct Paint;

/// Which way an image grows as its fill amount rises. The round fills start at the top.
enum class Fill { None, Right, Left, Up, Down, Clockwise, Anticlockwise };

/// Shows a sprite, tinted, or without one a rectangle of plain colour. A sprite with a border is nine-sliced over the
/// rectangle; any other keeps its shape inside it, unless it is set to stretch.
class Image : public Graphic {
 public:
  static void Describe(Schema<Image>& schema);

  Sprite GetSprite() const { return _sprite; }
  void SetSprite(Sprite sprite) { _sprite = sprite; }
  /// Sizes the rectangle as the sprite was drawn.
  void SetNativeSize();

  float FillAmount() const { return _fillAmount; }
  /// Held to 0..1; what is no number counts as 0.
  void SetFillAmount(float amount) { _fillAmount = amount > 0 ? std::min(amount, 1.0f) : 0; }
  void SetFill(Fill fill) { _fill = fill; }

  void Draw(Painter& painter) const override;

 private:
  void DrawSliced(Painter& painter, const Paint& paint, const SpriteInfo& picture, const Rect& box) const;
  void DrawSector(Painter& painter, const Paint& paint, const SpriteInfo& picture, const Rect& box) const;
  /// The part of the unit square that a straight fill leaves.
  Rect FilledPart() const;

  Sprite _sprite;
  Fill _fill = Fill::None;
  float _fillAmount = 1;
  bool _stretch = false;
  float _borderScale = 1;
};

}  // namespace engine
