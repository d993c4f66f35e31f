#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <stb_truetype.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "bake/packing.h"
#include "bake/steps.h"
#include "bake/yaml.h"
#include "engine/base/bytes.h"
#include "engine/base/files.h"
#include "engine/canvas/font.h"

namespace bake {
namespace {

using engine::Error;
using engine::Value;
using engine::Vec2;

constexpr int kFontPixels = 60;
constexpr int kReachPixels = int(kFontPixels * engine::GlyphSheet::kReach + 0.5f);
constexpr char32_t kInfinity = U'∞';
constexpr int kSheetSide = 1536;
/// The field is computed at twice its size, which rounds curves better; FreeType allows no more.
constexpr int kOversampling = 2;

struct Field {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> distances;
};

void Check(FT_Error fault, const char* doing) {
  if (fault) throw Error("FreeType fails with code {} while {}", fault, doing);
}

/// Turns font files into metrics and one distance field per glyph.
class FontReader {
 public:
  FontReader() {
    FT_Library library = nullptr;
    Check(FT_Init_FreeType(&library), "starting");
    _library.reset(library);
    const int spread = kReachPixels * kOversampling;
    Check(FT_Property_Set(library, "bsdf", "spread", &spread), "setting up distance fields");
  }

  /// The glyphs of the font at `path` that it has of `characters`, whose fields go to `fields`; the kerning follows
  /// once they are known to fit on the sheet. Fails at `listed` as soon as the fields are more than the sheet holds.
  engine::Font Read(const Value& path, const std::string& file, const std::u32string& characters,
                    std::vector<Field>& fields, const Value& listed) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(_library.get(), bytes, FT_Long(file.size()), 0, &face) != 0) {
      path.Fail("this file is no font that can be read; name an OpenType or TrueType font");
    }
    const std::unique_ptr<FT_FaceRec, decltype(&FT_Done_Face)> closer(face, FT_Done_Face);
    Check(FT_Set_Pixel_Sizes(face, 0, kFontPixels * kOversampling), "sizing a font");

    engine::Font font;
    for (const char32_t code : characters) {
      if (!Draw(face, code)) continue;
      const FT_GlyphSlot slot = face->glyph;
      constexpr float kEm = kFontPixels * kOversampling;
      if (code == U'H') font.capHeight = slot->metrics.horiBearingY / 64.0f / kEm;
      if (slot->bitmap.width > 0) Check(FT_Render_Glyph(slot, FT_RENDER_MODE_SDF), "making a distance field");

      const Field& field = fields.emplace_back(Shrink(slot->bitmap));
      _area += size_t(field.width + 1) * (field.height + 1);
      if (_area > size_t(kSheetSide) * kSheetSide) {
        listed.Fail(
            fmt::format("the fonts' glyphs of these characters are more than the one sheet of {} pixels a "
                        "side holds; list fewer",
                        kSheetSide));
      }
      const Vec2 size = Vec2(field.width, field.height) / float(kFontPixels);
      const Vec2 topLeft = Vec2(slot->bitmap_left, slot->bitmap_top) / kEm;
      const float advance = code == kInfinity ? font.capHeight : slot->linearHoriAdvance / 65536.0f / kEm;
      font.glyphs.push_back({code, advance, {topLeft - Vec2(0, size.y), size}});
    }
    return font;
  }

 private:
  /// False when the font lacks the character. Neither font has an infinity sign, so an eight lies down for it.
  static bool Draw(FT_Face face, char32_t code) {
    FT_Matrix quarterTurn{0, 0x10000, -0x10000, 0};
    FT_Vector lift{0, kFontPixels * kOversampling * 64 * 2 / 3};
    const bool turned = code == kInfinity;
    FT_Set_Transform(face, turned ? &quarterTurn : nullptr, turned ? &lift : nullptr);
    const FT_UInt index = FT_Get_Char_Index(face, turned ? U'8' : code);
    if (index != 0) Check(FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER), "drawing a glyph");
    return index != 0;
  }

  static Field Shrink(const FT_Bitmap& large) {
    Field field{int(large.width) / kOversampling, int(large.rows) / kOversampling};
    for (int y = 0; y < field.height; ++y) {
      for (int x = 0; x < field.width; ++x) {
        const unsigned char* at = large.buffer + (y * large.pitch + x) * kOversampling;
        field.distances.push_back((at[0] + at[1] + at[large.pitch] + at[large.pitch + 1] + 2) / 4);
      }
    }
    return field;
  }

  std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> _library{nullptr, FT_Done_FreeType};
  /// What the fields drawn so far cover of the sheet.
  size_t _area = 0;
};

/// FreeType does not read the kerning table of OpenType fonts. Each pair of the font's glyphs is looked up, so this
/// follows the check that the glyphs fit on the sheet.
std::vector<engine::KerningPair> ReadKerning(const std::string& file, const std::vector<engine::Glyph>& glyphs) {
  stbtt_fontinfo font;
  std::vector<engine::KerningPair> pairs;
  if (!stbtt_InitFont(&font, reinterpret_cast<const unsigned char*>(file.data()), 0)) return pairs;
  const float unit = stbtt_ScaleForMappingEmToPixels(&font, 1);
  for (const engine::Glyph& left : glyphs) {
    for (const engine::Glyph& right : glyphs) {
      if (const int shift = stbtt_GetCodepointKernAdvance(&font, int(left.code), int(right.code)))
        pairs.push_back({left.code, right.code, shift * unit});
    }
  }
  return pairs;
}

/// The bytes of the font file that `path` names, or a line that says what stands there instead.
std::string ReadFontFile(const Value& path) {
  namespace fs = std::filesystem;
  // Larger than any font, and far less than a device that never ends.
  constexpr uintmax_t kLargestFont = 64 << 20;
  std::error_code problem;
  const fs::file_status status = fs::status(path.AsString(), problem);
  if (!fs::exists(status)) path.Fail("this font is not installed; scripts/play installs it");
  if (fs::is_directory(status)) path.Fail("this is a folder; name a font file");
  if (!fs::is_regular_file(status)) path.Fail("this is a device, a pipe or a socket, and no file; name a font file");
  const uintmax_t size = fs::file_size(path.AsString(), problem);
  if (size == 0) path.Fail("this file is empty; name an OpenType or TrueType font");
  if (size > kLargestFont) path.Fail(fmt::format("this file is larger than {} MB, and no font", kLargestFont >> 20));
  const std::optional<std::string> bytes = engine::ReadFile(path.AsString());
  if (!bytes) path.Fail("this font file may not be read; give it the rights to be read (chmod a+r)");
  return *bytes;
}

/// Lays the fields, which follow the order of the fonts' glyphs, on one sheet and tells each glyph where it lies; none
/// when they do not fit on one.
std::optional<engine::GlyphSheet> Compose(const std::vector<Field>& fields, std::vector<engine::Font>& fonts) {
  std::vector<Slot> slots;
  for (const Field& field : fields) slots.push_back({field.width + 1, field.height + 1});
  const std::vector<engine::PixelSize> pages = PackSlots(slots, kSheetSide);
  if (pages.size() != 1) return {};

  engine::GlyphSheet sheet{kSheetSide, pages[0].height, std::vector<uint8_t>(kSheetSide * pages[0].height)};
  const Vec2 sheetSize(sheet.width, sheet.height);
  size_t next = 0;
  for (engine::Font& font : fonts) {
    for (engine::Glyph& glyph : font.glyphs) {
      const Field& field = fields[next];
      const Slot& slot = slots[next++];
      for (int y = 0; y < field.height; ++y) {
        std::copy_n(&field.distances[y * field.width], field.width,
                    &sheet.distances[(slot.y + y) * sheet.width + slot.x]);
      }
      glyph.uvBottomLeft = Vec2(slot.x, slot.y + field.height) / sheetSize;
      glyph.uvTopRight = Vec2(slot.x + field.width, slot.y) / sheetSize;
    }
  }
  return sheet;
}

}  // namespace

void BakeFonts(const Folders& folders) {
  const Value recipe = LoadYaml(folders.source + "/fonts.yaml");
  recipe.ExpectOnly({"body", "title", "characters"});
  // Every character once: a set finds the second listing of one at once, however long the list.
  const Value& listed = recipe.At("characters");
  const std::string& text = listed.AsString();
  std::u32string characters;
  for (char32_t code = U' '; code <= U'~'; ++code) characters += code;
  std::set<char32_t> known(characters.begin(), characters.end());
  std::vector<std::string_view> shown;
  for (size_t start = 0, end = 0; start < text.size(); start = end) {
    end = start + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    const std::string_view bytes = std::string_view(text).substr(start, end - start);
    const char32_t code = engine::DecodeUtf8(bytes)[0];
    if (!known.insert(code).second) {
      listed.Fail(fmt::format("'{}' (U+{:04X}) is listed twice{}", bytes, static_cast<uint32_t>(code),
                              code >= U' ' && code <= U'~' ? ", since all printable ASCII is baked anyway" : ""));
    }
    characters += code;
    shown.push_back(bytes);
  }
  std::ranges::sort(characters);

  FontReader reader;
  std::vector<Field> fields;
  std::vector<engine::Font> fonts;
  const std::vector<std::string> files = {ReadFontFile(recipe.At("body")), ReadFontFile(recipe.At("title"))};
  for (size_t i = 0; i < files.size(); ++i) {
    fonts.push_back(reader.Read(recipe.At(i == 0 ? "body" : "title"), files[i], characters, fields, listed));
  }
  // Each text is drawn in one font, which draws '?' for a glyph that it lacks: a character that neither font has is
  // one that no text can show.
  for (const std::string_view bytes : shown) {
    const char32_t code = engine::DecodeUtf8(bytes)[0];
    if (std::ranges::none_of(fonts, [code](const engine::Font& font) { return font.Find(code).code == code; })) {
      listed.Fail(
          fmt::format("neither font has '{}' (U+{:04X}), so no text can show it", bytes, static_cast<uint32_t>(code)));
    }
  }
  const std::optional<engine::GlyphSheet> sheet = Compose(fields, fonts);
  if (!sheet) {
    listed.Fail(
        fmt::format("the fonts' {} glyphs of these characters are more than the one sheet of {} pixels a "
                    "side holds; list fewer",
                    fields.size(), kSheetSide));
  }
  for (size_t i = 0; i < fonts.size(); ++i) fonts[i].kerning = ReadKerning(files[i], fonts[i].glyphs);

  engine::ByteWriter metrics;
  for (const engine::Font& font : fonts) {
    metrics.Write(font.capHeight);
    metrics.WriteArray(font.glyphs);
    metrics.WriteArray(font.kerning);
  }
  engine::WriteFile(fmt::format("{}/{}", folders.output, engine::kFontsFile), metrics.Bytes());

  engine::ByteWriter pixels;
  pixels.Write(sheet->width);
  pixels.Write(sheet->height);
  pixels.WriteArray(sheet->distances);
  engine::WriteFile(fmt::format("{}/{}", folders.output, engine::kGlyphSheetFile), pixels.Bytes());
}

}  // namespace bake
