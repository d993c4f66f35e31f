/*
 * Turns a string into placed glyphs and pictures. `LetterReader` resolves tags into letters,
 * `BreakLines` groups these into lines, and `LayOutText` repeats the breaking at smaller sizes
 * until the text fits, then has `PlaceLine` set the positions. Letters and lines are measured in
 * units of the font size, so shrinking needs no new reading. Lines are views into the letters,
 * which must outlive them.
 */
#include "engine/canvas/text_layout.h"

#include <charconv>
#include <span>

namespace engine {
namespace {

constexpr float kPictureHeight = 1.3f;  // of the font size
constexpr float kIconGap = 0.2f;
constexpr float kShrinkStep = 0.96f;
constexpr float kTolerance = 0.5f;

/// A character with its look. Lengths are in units of the text's font size.
struct Letter {
  char32_t code = 0;
  const Glyph* glyph = nullptr;
  Sprite picture;
  std::optional<Color> color;
  float scale = 1;
  // Scale, tracking and kerning are already in it, so placing multiplies it by the font size
  // alone.
  float advance = 0;
};

struct Line {
  std::span<const Letter> letters;
  float width = 0;
  // An empty line, or one of small letters, still takes a full font size.
  float height = 1;
};

// A 64x32 picture becomes 2.6 wide and 1.3 high.
Vec2 PictureSize(Sprite picture) { return picture.Info().size / picture.Info().size.y * kPictureHeight; }

/// Turns a text into letters, following its tags.
class LetterReader {
 public:
  explicit LetterReader(const TextFormat& format) : _format(format), _font(Font::Get(format.typeface)) {}

  std::vector<Letter> Read(std::string_view text) {
    if (_format.icon && !text.empty()) AddPicture(_format.icon, kIconGap);
    while (!text.empty()) {
      const size_t close = _format.rich && text[0] == '<' ? text.find('>') : text.npos;
      const bool isTag = close != text.npos && ApplyTag(text.substr(1, close - 1));
      // Searching from 1 means that a '<' that opens no tag is consumed as text, so the loop
      // always moves on. "x<size=20>y" is read as 1, 9 and 1 bytes.
      const size_t length = isTag ? close + 1 : std::min(text.find('<', 1), text.size());
      if (!isTag) AddCharacters(text.substr(0, length));
      text.remove_prefix(length);
    }
    return std::move(_letters);
  }

 private:
  void AddCharacters(std::string_view text) {
    for (const char32_t code : DecodeUtf8(text)) {
      // A line feed borrows the glyph of a space but keeps its code, by which `BreakLines` finds
      // it.
      const Glyph& glyph = _font.Find(code == U'\n' ? U' ' : code);
      if (!_letters.empty()) _letters.back().advance += _font.Kerning(_letters.back().code, code) * _scale;
      _letters.push_back({code, &glyph, {}, _color, _scale, (glyph.advance + _format.tracking) * _scale});
    }
  }

  void AddPicture(Sprite picture, float gap) {
    _letters.push_back({0, nullptr, picture, {}, _scale, (PictureSize(picture).x + gap) * _scale});
  }

  /// False for what is no tag, which then shows as it was written.
  bool ApplyTag(std::string_view tag) {
    const size_t equals = tag.find('=');
    const std::string_view name = tag.substr(0, equals);
    const std::string_view value = equals == tag.npos ? "" : tag.substr(equals + 1);
    float size = 0;
    // An unreadable number leaves 0, which fails the size test below, so the tag shows as text.
    std::from_chars(value.data(), value.data() + value.size(), size);

    if (name == "/color") {
      _color.reset();
    } else if (name == "/size") {
      _scale = 1;
    } else if (name == "color" && Color::FromHex(value)) {
      _color = Color::FromHex(value);
    } else if (name == "size" && size > 0) {
      // With a format size of 40, a tag size of 20 gives 0.5, a ratio that shrinking preserves.
      _scale = size / _format.size;
    } else if (name == "sprite" && Sprite::Exists(value)) {
      AddPicture(Sprite(value), 0);
    } else {
      return false;
    }
    return true;
  }

  const TextFormat& _format;
  const Font& _font;
  std::vector<Letter> _letters;
  std::optional<Color> _color;
  float _scale = 1;
};

Line Measure(std::span<const Letter> letters) {
  Line line{letters};
  for (const Letter& letter : letters) {
    line.width += letter.advance;
    line.height = std::max(line.height, letter.scale);
  }
  return line;
}

/// Breaks at line feeds, and at the last space before `maxWidth`. A word is never split.
std::vector<Line> BreakLines(std::span<const Letter> letters, float maxWidth) {
  std::vector<Line> lines;
  size_t start = 0;
  size_t lastSpace = 0;
  float width = 0;
  const auto breakAt = [&](size_t end) {
    lines.push_back(Measure(letters.subspan(start, end - start)));
    start = end + 1;
    width = 0;
    return end;
  };
  for (size_t i = 0; i < letters.size(); ++i) {
    width += letters[i].advance;
    if (letters[i].code == U'\n') {
      breakAt(i);
    } else if (letters[i].code == U' ') {
      lastSpace = i;
    } else if (width > maxWidth && lastSpace > start) {
      // Resumes after the space and measures the carried word again. With advances of 1 and a
      // limit of 4, "aa bb" reaches 5 at its last letter and becomes "aa" and "bb". Without a
      // space after `start`, an overlong word runs over.
      i = breakAt(lastSpace);
    }
  }
  breakAt(letters.size());
  return lines;
}

Vec2 Extent(const std::vector<Line>& lines, float gap) {
  // Starting at -gap leaves gaps only between lines: three lines of height 1 with a gap of 0.2
  // give 3.4.
  Vec2 extent(0, -gap);
  for (const Line& line : lines) extent = {std::max(extent.x, line.width), extent.y + line.height + gap};
  return extent;
}

void PlaceLine(const Line& line, Vec2 pen, float capHeight, TextLayout& layout) {
  for (const Letter& letter : line.letters) {
    const float size = layout.size * letter.scale;
    if (letter.picture) {
      const Vec2 extent = PictureSize(letter.picture) * size;
      layout.glyphs.push_back(
          {nullptr, letter.picture, {pen + Vec2(0, (capHeight * size - extent.y) / 2), extent}, size});
    } else if (letter.glyph->box.size.x > 0) {
      const Rect& box = letter.glyph->box;
      layout.glyphs.push_back({letter.glyph, {}, {pen + box.min * size, box.size * size}, size, letter.color});
    }
    // Letters without ink, such as spaces, add no glyph but still move the pen.
    pen.x += letter.advance * layout.size;
  }
}

}  // namespace

TextLayout LayOutText(std::string_view text, const TextFormat& format, Vec2 box) {
  TextLayout layout{.size = format.size};
  const std::vector<Letter> letters = LetterReader(format).Read(text);
  if (letters.empty()) return layout;

  const float gap = format.lineSpacing - 1;
  std::vector<Line> lines;
  Vec2 extent;
  // Each pass breaks the lines anew, since a smaller size fits more on a line: 40, 38.4, 36.9 and
  // so on. The floor of 1 ends the loop even when the minimum is 0; text that is still too large
  // leaves `fits` false and runs over the box.
  for (;; layout.size = std::max(format.minSize, layout.size * kShrinkStep)) {
    lines = BreakLines(letters, format.wrap ? box.x / layout.size : INFINITY);
    extent = Extent(lines, gap) * layout.size;
    layout.fits = extent.x <= box.x + kTolerance && extent.y <= box.y + kTolerance;
    if (layout.fits || layout.size <= std::max(format.minSize, 1.0f)) break;
  }
  layout.bounds = {(box - extent) * format.align, extent};
  layout.lines = int(lines.size());

  // Capitals and digits, which most labels are made of, sit in the middle of their line.
  const float capHeight = Font::Get(format.typeface).capHeight;
  float top = layout.bounds.Max().y;
  for (const Line& line : lines) {
    const float height = line.height * layout.size;
    // The pen starts on the baseline. With a height of 40 and capitals 0.7 high it lies 34 below
    // the top, leaving 6 above the capitals and 6 below them.
    const Vec2 pen((box.x - line.width * layout.size) * format.align.x, top - height * (1 + capHeight) / 2);
    PlaceLine(line, pen, capHeight, layout);
    top -= height + gap * layout.size;
  }
  return layout;
}

}  // namespace engine
