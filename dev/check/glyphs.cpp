#include "check/glyphs.h"

#include <fmt/format.h>

#include <map>
#include <vector>

#include "core/data/csv_data.h"
#include "engine/assets/documents.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/value.h"
#include "engine/canvas/font.h"

namespace check {
namespace {

using engine::Typeface;

constexpr std::string_view NameOf(Typeface typeface) { return typeface == Typeface::Title ? "Title" : "Body"; }

/// A character of a text, as its bytes and its code.
struct Character {
  std::string_view bytes;
  char32_t code = 0;
};

/// The first character of the text that the font lacks, which the text's layout draws as a question mark.
std::optional<Character> Lacking(std::string_view text, Typeface typeface) {
  const engine::Font& font = engine::Font::Get(typeface);
  for (size_t start = 0, end = 0; start < text.size(); start = end) {
    end = start + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    const Character character{text.substr(start, end - start), engine::DecodeUtf8(text.substr(start, end - start))[0]};
    // A line break is laid out as a space.
    const char32_t drawn = character.code == U'\n' ? U' ' : character.code;
    if (font.Find(drawn).code != drawn) return character;
  }
  return std::nullopt;
}

std::string Lack(const Character& character, Typeface typeface) {
  return fmt::format(
      "the {} font has no '{}' (U+{:04X}), and the game draws '?' for it; list it under characters in "
      "fonts.yaml, in a font that has it",
      NameOf(typeface), character.bytes, static_cast<uint32_t>(character.code));
}

/// The typeface that a text component names, by name or by number as its field reads it.
Typeface TypefaceOf(const engine::Value& text) {
  const engine::Value* font = text.Find("font");
  if (!font) return Typeface::Body;
  return (font->IsString() && font->AsString() == NameOf(Typeface::Title)) || (font->IsInteger() && font->AsInt() == 1)
             ? Typeface::Title
             : Typeface::Body;
}

/// Every `Text` and `RichText` component in a baked tree of objects, at any depth.
void CheckTexts(const engine::Value& tree, Faults& faults) {
  if (tree.IsList()) {
    for (const engine::Value& item : tree.AsList()) CheckTexts(item, faults);
    return;
  }
  if (!tree.IsMap()) return;
  for (const auto& [key, member] : tree.AsMap()) {
    const std::string_view component = std::string_view(key).substr(0, key.find('#'));
    const engine::Value* text = member.IsMap() ? member.Find("text") : nullptr;
    if ((component == "Text" || component == "RichText") && text && text->IsString()) {
      const Typeface typeface = TypefaceOf(member);
      if (const auto code = Lacking(text->AsString(), typeface)) {
        try {
          text->Fail("text: " + Lack(*code, typeface));
        } catch (const engine::Error& error) {
          faults.insert(error.what());
        }
      }
    }
    CheckTexts(member, faults);
  }
}

}  // namespace

void CheckGlyphs(const std::string& named, Faults& faults) {
  // Without baked fonts there is no font to look a glyph up in, and a text is not blamed for what the fonts step did
  // not make.
  if (!engine::ReadContent(engine::kFontsFile)) return;
  for (const char* folder : {"templates", "scenes"}) {
    for (const std::string& name : engine::ListDocuments(folder)) {
      if (const auto document = engine::LoadDocument(fmt::format("{}/{}", folder, name))) CheckTexts(*document, faults);
    }
  }
  // The tables' texts are shown in either font, and the game's numbers in both.
  const std::map<std::string, std::vector<std::string_view>> kShownTexts = {
      {"ItemData.csv", {"name", "desc", "levelup_desc"}},
      {"TaskData.csv", {"name", "desc"}},
      {"ContentGuide.csv", {"name", "desc"}},
  };
  // One line for a cell, even where both fonts lack what it needs.
  const auto checkBoth = [&faults](std::string_view text, const std::string& where) {
    for (const Typeface typeface : {Typeface::Body, Typeface::Title}) {
      if (const auto code = Lacking(text, typeface)) return void(faults.insert(where + Lack(*code, typeface)));
    }
  };
  for (const auto& [file, columns] : kShownTexts) {
    const game::CSV table = game::CSVData::Load(file);
    for (int row = 1; row <= table.count(); ++row) {
      for (const std::string_view column : columns) {
        checkBoth(table.getString(row, column), fmt::format("{}/tables/{}:{}: {}: ", named, file, row + 1, column));
      }
    }
  }
  checkBoth("0123456789.,:/%+-x", fmt::format("{}/fonts.yaml: the numbers that the game shows: ", named));
}

}  // namespace check
