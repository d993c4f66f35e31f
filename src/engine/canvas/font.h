#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace engine {

enum class Typeface { Body, Title };

/// One character of a font. Lengths are in units of the font size, from the pen on the baseline.
struct Glyph {
  char32_t code = 0;
  float advance = 0;
  Rect box;
  Vec2 uvBottomLeft{0};
  Vec2 uvTopRight{0};
};

struct KerningPair {
  char32_t left = 0;
  char32_t right = 0;
  float shift = 0;
};

/// The baked measurements of a typeface.
struct Font {
  static const Font& Get(Typeface typeface);

  /// A question mark stands in for a character that the font lacks.
  const Glyph& Find(char32_t code) const;
  float Kerning(char32_t left, char32_t right) const;

  float capHeight = 0;
  std::vector<Glyph> glyphs;         ///< sorted by code
  std::vector<KerningPair> kerning;  ///< sorted by left, then right
};

/// Every glyph as a distance field, one byte a pixel: a half on its edge, more inside. So one small sheet draws sharp
/// letters and outlines at any size.
struct GlyphSheet {
  /// How far the field reaches from the edge, in units of the font size; no outline can be wider.
  static constexpr float kReach = 0.2f;

  static GlyphSheet Load();

  int width = 0;
  int height = 0;
  std::vector<uint8_t> distances;
};

inline constexpr std::string_view kFontsFile = "fonts/metrics";
inline constexpr std::string_view kGlyphSheetFile = "fonts/sheet";

/// Decodes UTF-8; a broken sequence gives the replacement character.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
