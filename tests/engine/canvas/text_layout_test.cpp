/*
 * Lays out short texts without a canvas and checks size, lines, glyphs and the fits flag. Widths
 * are measured in a roomy box first and the tight boxes derived from them, so the tests do not
 * depend on the font's exact widths.
 */
#include "engine/canvas/text_layout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const Vec2 kRoomy{2000, 2000};

TEST(TextLayout, ShrinksToItsBoxAndAdmitsWhenItCannot) {
  const TextFormat format{.size = 60, .minSize = 32};
  const float natural = LayOutText("BOSS FIGHT", format, kRoomy).bounds.size.x;

  // Three quarters of the width calls for about 45 of the 60, within the tolerance around 44.
  const TextLayout shrunk = LayOutText("BOSS FIGHT", format, {natural * 0.75f, 100});
  EXPECT_TRUE(shrunk.fits);
  EXPECT_NEAR(shrunk.size, 44, 1.5);

  // Here 24 would be needed, but minSize stops at 32 and the text overflows. The last check fails
  // on height instead of width.
  const TextLayout overflowing = LayOutText("BOSS FIGHT", format, {natural * 0.4f, 100});
  EXPECT_FALSE(overflowing.fits);
  EXPECT_EQ(overflowing.size, 32);
  EXPECT_FALSE(LayOutText("BOSS FIGHT", format, {natural, 20}).fits);
}

TEST(TextLayout, WrapsBetweenWordsOnly) {
  const TextFormat format{.size = 32, .wrap = true, .align = {0, 1}};
  const float twoWords = LayOutText("hold hold", format, kRoomy).bounds.size.x;

  const TextLayout wrapped = LayOutText("hold hold hold hold hold\nhold", format, {twoWords + 1, 500});
  // Two words fit on a line, so five take three lines, and the line break adds a fourth.
  EXPECT_EQ(wrapped.lines, 4);
  EXPECT_TRUE(wrapped.fits);
  EXPECT_FLOAT_EQ(wrapped.bounds.Max().y, 500);
  // Spaces give no glyph: the first line holds glyphs 0 to 7, and glyph 8 starts the second.
  EXPECT_EQ(wrapped.glyphs[8].box.min.x, wrapped.glyphs[0].box.min.x);

  // A word wider than the box is not split; it stays on one line and is reported as not fitting.
  const TextLayout longWord = LayOutText("holdholdholdhold", format, {twoWords, 500});
  EXPECT_EQ(longWord.lines, 1);
  EXPECT_FALSE(longWord.fits);
}

TEST(TextLayout, RichTextFollowsItsTagsAndShowsWhatIsNoTag) {
  const char* text = "<sprite=icons/coin><color=#f00>a<size=88>b</size></color>c<x>";
  const TextLayout rich = LayOutText(text, {.size = 44, .rich = true}, kRoomy);
  // One picture, the letters a, b and c, and the three characters of <x>, which is no known tag.
  ASSERT_EQ(rich.glyphs.size(), 7u);
  EXPECT_EQ(rich.glyphs[0].picture.Name(), "icons/coin");
  EXPECT_EQ(rich.glyphs[1].color, (Color{1, 0, 0}));
  EXPECT_EQ(rich.glyphs[2].size, 88);
  EXPECT_EQ(rich.glyphs[3].size, 44);
  EXPECT_FALSE(rich.glyphs[3].color);

  // Without the rich flag a tag is plain text, so all 8 characters are shown.
  EXPECT_EQ(LayOutText("<size=9>", {}, kRoomy).glyphs.size(), 8u);
}

TEST(TextLayout, DecodesUtf8AndSurvivesBrokenBytes) {
  EXPECT_EQ(DecodeUtf8("1×∞"), U"1×∞");
  // The stray byte and the character cut after two of its bytes each become a single replacement
  // mark, and the a between them survives.
  EXPECT_EQ(DecodeUtf8("\x80"
                       "a\xe2\x88"),
            U"\ufffda\ufffd");
  const TextLayout layout = LayOutText("∞关", {}, kRoomy);
  EXPECT_EQ(layout.glyphs.at(0).glyph->code, U'∞');
  // A character that the font lacks is drawn as a question mark.
  EXPECT_EQ(layout.glyphs.at(1).glyph->code, U'?');
}

}  // namespace
}  // namespace engine
