#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <stb_truetype.h>

#include <algorithm>
#include <memory>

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

  engine::Font Read(const Value& path, const std::u32string& characters, std::vector<Field>& fields) {
    const std::optional<std::string> file = engine::ReadFile(path.AsString());
    if (!file) path.Fail("this font is not installed; scripts/play installs it");
    const auto* bytes = reinterpret_cast<const unsigned char*>(file->data());
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(_library.get(), bytes, FT_Long(file->size()), 0, &face) != 0) {
      path.Fail("this file is no font that can be read; name an OpenType or TrueType font");
    }
    const std::unique_ptr<FT_FaceRec, decltype(&FT_Done_Face)> closer(face, FT_Done_Face);
    Check(FT_Set_Pixel_Sizes(face, 0, kFontPixels * kOversampling), "sizing a font");

    engine::Font font{.kerning = ReadKerning(bytes, characters)};
    for (const char32_t code : characters) {
      if (!Draw(face, code)) continue;
      const FT_GlyphSlot slot = face->glyph;
      constexpr float kEm = kFontPixels * kOversampling;
      if (code == U'H') font.capHeight = slot->metrics.horiBearingY / 64.0f / kEm;
      if (slot->bitmap.width > 0) Check(FT_Render_Glyph(slot, FT_RENDER_MODE_SDF), "making a distance field");

      const Field& field = fields.emplace_back(Shrink(slot->bitmap));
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

  /// FreeType does not read the kerning table of OpenType fonts.
  static std::vector<engine::KerningPair> ReadKerning(const unsigned char* file, const std::u32string& characters) {
    stbtt_fontinfo font;
    std::vector<engine::KerningPair> pairs;
    if (!stbtt_InitFont(&font, file, 0)) return pairs;
    const float unit = stbtt_ScaleForMappingEmToPixels(&font, 1);
    for (const char32_t left : characters) {
      for (const char32_t right : characters) {
        if (const int shift = stbtt_GetCodepointKernAdvance(&font, left, right))
          pairs.push_back({left, right, shift * unit});
      }
    }
    return pairs;
  }

  std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> _library{nullptr, FT_Done_FreeType};
};

/// Lays the fields, which follow the order of the fonts' glyphs, on one sheet and tells each glyph where it lies.
engine::GlyphSheet Compose(const std::vector<Field>& fields, std::vector<engine::Font>& fonts) {
  std::vector<Slot> slots;
  for (const Field& field : fields) slots.push_back({field.width + 1, field.height + 1});
  const std::vector<engine::PixelSize> pages = PackSlots(slots, kSheetSide);
  if (pages.size() != 1) throw Error("fonts.yaml lists more characters than one sheet holds");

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
  std::u32string characters = engine::DecodeUtf8(recipe.At("characters").AsString());
  for (char32_t code = U' '; code <= U'~'; ++code) characters += code;
  std::ranges::sort(characters);

  FontReader reader;
  std::vector<Field> fields;
  std::vector<engine::Font> fonts;
  for (const char* typeface : {"body", "title"}) fonts.push_back(reader.Read(recipe.At(typeface), characters, fields));
  // Each text is drawn in one font, which draws '?' for a glyph that it lacks: a character that neither font has is
  // one that no text can show.
  const std::string& text = recipe.At("characters").AsString();
  for (size_t start = 0, end = 0; start < text.size(); start = end) {
    end = start + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    const char32_t code = engine::DecodeUtf8(text.substr(start, end - start))[0];
    const auto has = [code](const engine::Font& font) {
      return std::ranges::any_of(font.glyphs, [code](const engine::Glyph& glyph) { return glyph.code == code; });
    };
    if (std::ranges::none_of(fonts, has)) {
      recipe.At("characters")
          .Fail(fmt::format("neither font has '{}' (U+{:04X}), so no text can show it", text.substr(start, end - start),
                            static_cast<uint32_t>(code)));
    }
  }
  const engine::GlyphSheet sheet = Compose(fields, fonts);

  engine::ByteWriter metrics;
  for (const engine::Font& font : fonts) {
    metrics.Write(font.capHeight);
    metrics.WriteArray(font.glyphs);
    metrics.WriteArray(font.kerning);
  }
  engine::WriteFile(fmt::format("{}/{}", folders.output, engine::kFontsFile), metrics.Bytes());

  engine::ByteWriter pixels;
  pixels.Write(sheet.width);
  pixels.Write(sheet.height);
  pixels.WriteArray(sheet.distances);
  engine::WriteFile(fmt::format("{}/{}", folders.output, engine::kGlyphSheetFile), pixels.Bytes());
}

}  // namespace bake
