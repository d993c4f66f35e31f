/*
 * Draws a label from a layout that is cached together with the inputs it was made from. Setters
 * only store their value; `Layout` notices the difference when next called, and `Draw` paints from
 * its result.
 */
#include "engine/canvas/text.h"

#include "engine/canvas/painter.h"

namespace engine {

void Text::Describe(Schema<Text>& schema) {
  schema.Base<Graphic>()
      .Field("text", &Text::_text)
      .Field("rich", &Text::_rich)
      .Field("icon", &Text::_icon)
      .Field("font", &Text::_font)
      .Field("size", &Text::_size)
      .Field("minSize", &Text::_minSize)
      .Field("wrap", &Text::_wrap)
      .Field("align", &Text::_align)
      .Field("lineSpacing", &Text::_lineSpacing)
      .Field("tracking", &Text::_tracking)
      .Field("shade", &Text::_shade)
      .Field("outlineColor", &Text::_outlineColor)
      .Field("outline", &Text::_outline)
      .Field("drop", &Text::_drop);
}

const TextLayout& Text::Layout() const {
  const TextFormat format{_font, _size, _minSize, _wrap, _rich, _align.point, _lineSpacing, _tracking, _icon};
  const Vec2 box = GetRect().Size();
  // Whatever influences the layout must be part of this comparison, or a change to it would leave
  // the old glyphs in place.
  if (_laidOut.text != _text || _laidOut.format != format || _laidOut.box != box) {
    _laidOut = {_text, format, box};
    _layout = LayOutText(_text, format, box);
  }
  return _layout;
}

void Text::Draw(Painter& painter) const {
  const float alpha = GetColor().a;
  if (alpha <= 0) return;
  const std::vector<PlacedGlyph>& glyphs = Layout().glyphs;
  const Vec2 origin = GetRect().LocalRect().min;

  // All the ink goes down first, so that no outline covers the letter before it.
  const Color ink = _outlineColor.WithAlpha(_outlineColor.a * alpha);
  for (const PlacedGlyph& placed : glyphs) {
    if (!placed.glyph || _outline <= 0) continue;
    const float drop = _drop * placed.size;
    // The box grows downwards while its top stays put: at size 40, an outline of 0.1 and a drop of
    // 0.05 give a swell of 4 and stretch the glyph by 2 below.
    const Rect box{origin + placed.box.min - Vec2(0, drop), placed.box.size + Vec2(0, drop)};
    painter.Letter(*placed.glyph, box, placed.size, _outline * placed.size, ink, ink);
  }
  for (const PlacedGlyph& placed : glyphs) {
    const Rect box{origin + placed.box.min, placed.box.size};
    if (placed.glyph) {
      // A tag's colour replaces the label's but still fades with the label's alpha.
      const Color color = placed.color ? *placed.color * kWhite.WithAlpha(alpha) : GetColor();
      painter.Letter(*placed.glyph, box, placed.size, 0, color * _shade, color);
    } else {
      // An entry without a glyph must hold a picture, since `Info` throws for an empty sprite.
      const SpriteInfo& picture = placed.picture.Info();
      painter.Quad({Paint::Kind::Picture, picture.page}, box.min, box.Max(), picture.uvBottomLeft, picture.uvTopRight,
                   kWhite.WithAlpha(alpha));
    }
  }
}

}  // namespace engine
