#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/canvas/font.h"
#include "engine/canvas/sprite.h"

namespace engine {

struct TextFormat {
  Typeface typeface = Typeface::Body;
  float size = 44;
  /// Text that overflows its box shrinks, but not below this size.
  float minSize = 32;
  bool wrap = false;
  /// Reads `<color=#hex>`, `<size=N>`, their closing tags, and `<sprite=name>`.
  bool rich = false;
  /// Where the text sits in its box: (0, 0) bottom left, (1, 1) top right.
  Vec2 align{0.5f};
  /// From one baseline to the next, in units of the size.
  float lineSpacing = 1.2f;
  /// Added after each letter, in the same units.
  float tracking = 0;
  /// Stands before the text.
  Sprite icon;

  bool operator==(const TextFormat&) const = default;
};

/// A letter or an inline picture, placed from the bottom left corner of the text's box.
struct PlacedGlyph {
  const Glyph* glyph = nullptr;
  Sprite picture;
  Rect box;
  float size = 0;
  std::optional<Color> color;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  /// What the lines cover.
  Rect bounds;
  int lines = 0;
  /// The font size after shrinking.
  float size = 0;
  bool fits = true;
};

TextLayout LayOutText(std::string_view text, const TextFormat& format, Vec2 box);

}  // namespace engine
