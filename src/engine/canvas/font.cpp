/*
 * Reads the baked fonts and the glyph sheet from the content, and looks up characters and kerning
 * in them. The fonts are read once, at the first request, while each Load reads the sheet anew.
 * Both lookups are binary searches and depend on the sorted order of the arrays.
 */
#include "engine/canvas/font.h"

#include <array>
#include <bit>

#include "engine/base/bytes.h"
#include "engine/base/files.h"

namespace engine {
namespace {

std::string ReadFontFile(std::string_view path) {
  std::optional<std::string> file = ReadContent(path);
  if (!file) throw Error("the fonts are missing from {}; build the content", ContentRoot());
  return std::move(*file);
}

std::array<Font, 2> ReadFonts() {
  const std::string file = ReadFontFile(kFontsFile);
  ByteReader reader(file);
  std::array<Font, 2> fonts;
  for (Font& font : fonts) {
    font.capHeight = reader.Read<float>();
    font.glyphs = reader.ReadArray<Glyph>();
    font.kerning = reader.ReadArray<KerningPair>();
  }
  return fonts;
}

}  // namespace

const Font& Font::Get(Typeface typeface) {
  static const std::array<Font, 2> fonts = ReadFonts();
  return fonts.at(size_t(typeface));
}

const Glyph& Font::Find(char32_t code) const {
  const auto found = std::ranges::lower_bound(glyphs, code, {}, &Glyph::code);
  // The fallback is itself a lookup, so every font must contain the question mark, or this would
  // never end.
  return found != glyphs.end() && found->code == code ? *found : Find(U'?');
}

float Font::Kerning(char32_t left, char32_t right) const {
  const auto key = [](const KerningPair& pair) { return std::pair(pair.left, pair.right); };
  const auto found = std::ranges::lower_bound(kerning, std::pair(left, right), {}, key);
  return found != kerning.end() && key(*found) == std::pair(left, right) ? found->shift : 0;
}

GlyphSheet GlyphSheet::Load() {
  const std::string file = ReadFontFile(kGlyphSheetFile);
  ByteReader reader(file);
  // Braces evaluate their items from left to right, which keeps the reads in the file's order.
  return {reader.Read<int>(), reader.Read<int>(), reader.ReadArray<uint8_t>()};
}

std::u32string DecodeUtf8(std::string_view text) {
  constexpr char32_t kReplacement = 0xfffd;
  std::u32string codes;
  for (size_t at = 0; at < text.size();) {
    const auto lead = uint8_t(text[at++]);
    // The lead byte's leading ones give the sequence's length, with none for ASCII. For C3 A9 the
    // length is 2, the lead leaves 3, and the second byte makes it E9.
    const int length = std::countl_one(lead);
    char32_t code = lead & (0x7f >> length);
    int read = 1;
    for (; read < length && at < text.size() && (text[at] & 0xc0) == 0x80; ++read)
      code = code << 6 | (text[at++] & 0x3f);
    // A stray continuation byte has length 1 and is replaced, as is a sequence cut short. The byte
    // that broke it is not consumed, so it starts the next character.
    codes += length == 0 || (length > 1 && read == length) ? code : kReplacement;
  }
  return codes;
}

}  // namespace engine
