#pragma once

#include <string>

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/text_layout.h"

namespace engine {

/// A label: outlined letters inside its rectangle, shrinking to fit. It is laid out only when it is looked at.
class Text : public Graphic {
 public:
  static void Describe(Schema<Text>& schema);

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  float FontSize() const { return _size; }
  void SetFontSize(float size) { _size = size; }
  /// A picture before the text, centred together with it, such as the coin of a price.
  void SetIcon(Sprite icon) { _icon = icon; }

  const TextLayout& Layout() const;
  void Draw(Painter& painter) const override;

 protected:
  /// Reads the tags listed at `TextFormat::rich`.
  bool _rich = false;

 private:
  /// All that a layout depends on.
  struct Request {
    std::string text;
    TextFormat format;
    Vec2 box{0};
  };

  std::string _text;
  Sprite _icon;
  Typeface _font = Typeface::Body;
  float _size = TextFormat().size;
  float _minSize = TextFormat().minSize;
  bool _wrap = false;
  Alignment _align;
  float _lineSpacing = TextFormat().lineSpacing;
  float _tracking = 0;
  /// Multiplies the colour towards the foot of each letter.
  Color _shade;
  Color _outlineColor = kBlack;
  // Both in units of the font size; the drop is how much thicker the outline is below.
  float _outline = 0;
  float _drop = 0;

  mutable Request _laidOut;
  mutable TextLayout _layout;
};

/// A label that reads tags from the start.
class RichText : public Text {
 public:
  RichText() { _rich = true; }
};

}  // namespace engine
