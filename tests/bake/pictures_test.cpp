/*
 * Sheets of SVG text are split into one picture for each visible symbol or variant, and some of
 * these are then drawn and checked by pixel. ReadPictureSheet takes the file name that faults
 * quote, the sheet's own name, its text, and a text of shared definitions that the symbols may
 * refer to. It already refuses numbers out of range, so those tests never draw. What depends on
 * the size in pixels, such as the cost of an ink line, fails only in DrawPicture.
 */
#include <gmock/gmock.h>

#include <map>

#include "bake/picture_pixels.h"
#include "engine/base/log.h"

namespace bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The two pointers pick the vector's range constructor, which copies the four channels from red to
// alpha. As ints they print as numbers when a check fails, not as characters.
std::vector<int> Pixel(const engine::Bitmap& bitmap, int x, int y) { return {bitmap.At(x, y), bitmap.At(x, y) + 4}; }

TEST(Pictures, EachVariantOfASymbolIsAnOutlinedSprite) {
  // The square comes from the shared text by way of _hidden, and each variant puts its own paint
  // into {paint}.
  const auto pictures = ReadPictureSheet("dots.svg", "kit/dots", R"(
      <svg viewBox="-10 -10 20 20" data-scale="2" data-outline="2">
        <symbol id="_hidden"><use href="#square"/></symbol>
        <symbol id="dot" data-border="1 2 3 4">
          <variant name="red" paint="#f00"/><variant name="blue" paint="#00f"/>
          <use href="#_hidden" fill="{paint}"/>
        </symbol>
      </svg>)",
                                         R"(<rect id="square" x="-5" y="-5" width="10" height="10"/>)");
  // The two are the variants of dot; the symbol whose id starts with an underscore gives no
  // picture of its own. Their names take the folder of "kit/dots" but not its last part.
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[1].name, "kit/dot_blue");
  EXPECT_EQ(pictures[1].border, engine::Vec4(1, 2, 3, 4));

  // At scale 2 the view of 20 units is 40 pixels wide, and the square covers pixels 10 to 30. The
  // outline of 2 units adds 4 pixels, from 6 to 10. So along the middle row, 20 is paint, 7 is ink
  // and 3 is empty.
  const engine::Bitmap red = DrawPicture(pictures[0]);
  EXPECT_THAT(Pixel(red, 20, 20), ElementsAre(255, 0, 0, 255));
  EXPECT_THAT(Pixel(red, 7, 20), ElementsAre(0x22, 0x1a, 0x4a, 255));
  EXPECT_THAT(Pixel(red, 3, 20), ElementsAre(0, 0, 0, 0));
}

TEST(Pictures, FaultsNameFileAndLine) {
  for (const char* text : {"<svg>\n<symbol id='a'/></svg>", "<svg>\n<symbol></svg>",
                           "<svg viewBox='0 0 8 8'>\n<symbol id='a' data-border='4'/></svg>"}) {
    EXPECT_THAT([&] { ReadPictureSheet("bad.svg", "bad", text, ""); },
                ThrowsMessage<engine::Error>(HasSubstr("bad.svg:2")));
  }
}

// Each picture holds what it names, what that names in turn, and every style, and nothing else of its file or the
// shared ones: a file of many pictures costs what it holds to draw, not the square of it.
TEST(Pictures, EachPictureHoldsOnlyTheDefinitionsItUses) {
  // The chain to follow is used, _part, shine, deep: a use, then a fill, then a stop's colour. It
  // crosses from the sheet into the shared text, where deep shares its defs with unused, so taking
  // the whole defs would fail the test.
  std::string many = "<svg viewBox='0 0 4 4'><style>.a { fill: red }</style>";
  many += "<symbol id='_part'><rect width='1' height='1' fill='url(#shine)'/></symbol>";
  many += "<symbol id='used'><use href='#_part'/></symbol>";
  for (int i = 0; i < 3000; ++i) many += fmt::format("<symbol id='dot{}'><circle r='1' class='a'/></symbol>", i);
  many += "</svg>";
  const std::string library =
      "<linearGradient id='shine'><stop offset='1' stop-color='url(#deep)'/></linearGradient>"
      "<defs><g id='deep'/><g id='unused'/></defs><linearGradient id='other'/>";
  const auto pictures = ReadPictureSheet("many.svg", "kit/many", many, library);
  // That is the 3000 dots and the symbol used, which comes first as it does in the file; _part
  // gives none.
  ASSERT_EQ(pictures.size(), 3001u);
  const std::string& used = pictures[0].svg;
  for (const char* id : {"_part", "shine", "deep"}) EXPECT_THAT(used, HasSubstr(fmt::format("id=\"{}\"", id)));
  // The style is kept although nothing in this picture has the class a.
  EXPECT_THAT(used, HasSubstr(".a { fill: red }"));
  for (const char* id : {"unused", "other", "dot0"})
    EXPECT_THAT(used, testing::Not(HasSubstr(fmt::format("\"{}\"", id))));
  // The dots together run to well over 100000 characters, so a picture that carried them all would
  // be far past this limit.
  for (const auto& picture : pictures) ASSERT_LT(picture.svg.size(), 1000u) << picture.name;
}

// An ink line costs its edge times the square of its reach: one that would take more than seconds fails at once.
TEST(Pictures, AnOutlineTooWideForItsPictureFailsAtOnceAtItsLine) {
  // An outline of 64 is the most a sheet may ask for, so reading succeeds. Only times the scale of
  // 8 does it become 512 pixels, which is why the fault is expected from drawing.
  const auto pictures = ReadPictureSheet("wide.svg", "wide", R"(<svg viewBox="0 0 254 254" data-scale="8">
      <symbol id="a" data-outline="64"><circle cx="127" cy="127" r="120"/></symbol></svg>)",
                                         "");
  EXPECT_THAT([&] { DrawPicture(pictures[0]); },
              ThrowsMessage<engine::Error>(testing::StartsWith("wide.svg:2: an ink line 512 pixels wide around")));
}

// What the renderer would ignore, clamp or draw wrong, and what the build would, fails at its line, named as written.
TEST(Pictures, ANumberThatWouldBeIgnoredClampedOrDrawnWrongFailsAtItsLine) {
  for (const auto& [svg, line] : std::map<std::string, std::string>{
           {"<svg viewBox='0 0 8 8' data-outline='nan'>\n<symbol id='a'/></svg>",
            "bad.svg:1: data-outline=\"nan\" is no number"},
           {"<svg viewBox='0 0 8 8'>\n<symbol id='a' data-outline='-2'/></svg>",
            "bad.svg:2: data-outline=\"-2\" is beyond 0 to 64"},
           {"<svg viewBox='0 0 8 8'>\n<symbol id='a' data-drop='1e308'/></svg>",
            "bad.svg:2: data-drop=\"1e308\" is beyond 0 to 64"},
           {"<svg viewBox='0 0 8 8'>\n<symbol id='a' data-scale='2x'/></svg>",
            "bad.svg:2: data-scale=\"2x\" is no number"},
           {"<svg viewBox='0 0 8 8'>\n<symbol id='a'>\n<path d='M0 0H8' stroke-width='1e308'/></symbol></svg>",
            "bad.svg:3: stroke-width=\"1e308\" is beyond 0 to 100000"},
           {"<svg viewBox='0 0 8 8'>\n<symbol id='a'>\n<path d='M0 0H8' stroke-width='inf'/></symbol></svg>",
            "bad.svg:3: stroke-width=\"inf\" is no length"},
           {"<svg viewBox='0 0 8 8'>\n<symbol id='a'>\n<circle r='-3'/></symbol></svg>",
            "bad.svg:3: r=\"-3\" is below zero"},
           {"<svg viewBox='0 0 8 8'>\n<symbol id='a'>\n<circle r='3' cx='-1e9'/></symbol></svg>",
            "bad.svg:3: cx=\"-1e9\" is beyond -100000 to 100000"},
           {"<svg viewBox='0 0 8 8'>\n<symbol id='a'>\n<circle r='3' opacity='1.5'/></symbol></svg>",
            "bad.svg:3: opacity=\"1.5\" is beyond 0 to 1, which the renderer would clamp it to"},
           {"<svg viewBox='0 0 8 8'>\n<linearGradient id='g'>\n<stop offset='150%'/></linearGradient></svg>",
            "bad.svg:3: offset=\"150%\" is beyond 0 to 1"},
           {"<svg viewBox='0 0 8 8'>\n<symbol id='a'>\n<circle r='3' style='fill:red; stroke-width: "
            "1e308'/></symbol></svg>",
            "bad.svg:3: stroke-width=\"1e308\" is beyond 0 to 100000"},
           {"<svg viewBox='0 0 8 8'>\n<style>.a { fill: red }\n.b { stroke-width: -2 }</style></svg>",
            "bad.svg:2: stroke-width=\"-2\" is below zero"},
       }) {
    // The match is from the start of the message, so the file and line have to come first.
    EXPECT_THAT([&] { ReadPictureSheet("bad.svg", "bad", svg, ""); },
                ThrowsMessage<engine::Error>(testing::StartsWith(line)))
        << svg;
  }
  // Within their ranges, and as the renderer reads them, they draw.
  EXPECT_EQ(ReadPictureSheet("good.svg", "good", R"(<svg viewBox='0 0 8 8' data-outline='2.5' data-drop='0'>
      <style>.a { stroke-width: 2.5; opacity: .5 }</style>
      <symbol id='a'><circle r='3' cx='-4' style='stroke-width:1px' opacity='50%' font-size='1em'/></symbol></svg>)",
                             "")[0]
                .outline,
            2.5f);
}

// The numbers of a path, a list of points or a transform are read as the renderer reads them, each within the range of
// a place; what it would stop at, ignore or draw wrong fails at its line.
TEST(Pictures, ANumberOfAPathPointsOrTransformThatWouldBeDrawnWrongFailsAtItsLine) {
  const auto sheet = [](const std::string& shape) {
    return "<svg viewBox='0 0 8 8'>\n<symbol id='a'>\n" + shape + "</symbol></svg>";
  };
  // Counts are checked as well as values: L takes pairs, points must come out even, and rotate
  // takes an angle alone or with both parts of a centre. Faults quote a number as it was written,
  // so 1e9 stays 1e9 and NaN keeps its capitals.
  for (const auto& [shape, line] : std::map<std::string, std::string>{
           {"<path d='M0 0L8 nan'/>", "bad.svg:3: d holds \"nan\" where a number belongs"},
           {"<path d='M0 0L8 inf'/>", "bad.svg:3: d holds \"inf\" where a number belongs"},
           {"<path d='M0 0L8 1e308'/>", "bad.svg:3: d holds 1e308, which is beyond -100000 to 100000"},
           {"<path d='M0,0 h-100001'/>", "bad.svg:3: d holds -100001, which is beyond -100000 to 100000"},
           {"<path d='M0 0L8'/>", "bad.svg:3: d has 1 number for 'L', which takes 2"},
           {"<path d='L0 0'/>", "bad.svg:3: d does not start with a move"},
           {"<path d='M0 0a4 4 0 2 1 8 0'/>", "bad.svg:3: d holds \"2\" where an arc's flag, 0 or 1, belongs"},
           {"<path d='M0 0a4 4 0 0 1 8 1e9'/>", "bad.svg:3: d holds 1e9, which is beyond"},
           {"<polygon points='0,0 8,0 1e6,8'/>", "bad.svg:3: points holds 1e6, which is beyond -100000 to 100000"},
           {"<polyline points='0,0 8,0 8'/>", "bad.svg:3: points has 5 numbers, which are no pairs of x and y"},
           {"<polyline points='0,0 8,NaN'/>", "bad.svg:3: points holds \"NaN\" where a number belongs"},
           {"<circle r='3' transform='rotate(1e308)'/>", "bad.svg:3: transform holds 1e308, which is beyond"},
           {"<circle r='3' transform='translate(2 2) scale(nan)'/>",
            "bad.svg:3: transform holds \"nan\" where a number belongs"},
           {"<circle r='3' transform='rotate(45 4)'/>",
            "bad.svg:3: transform has 2 numbers for 'rotate', which takes 1 or 3"},
           {"<circle r='3' transform='spin(45)'/>", "bad.svg:3: transform holds \"spin\", which is no transform"},
           {"<circle r='3' transform='scale(2'/>", "bad.svg:3: transform leaves the '(' of scale open"},
           {"<linearGradient id='g' gradientTransform='matrix(1 0 0 1 0 -2e5)'/>",
            "bad.svg:3: gradientTransform holds -2e5, which is beyond"},
       }) {
    // Reading alone has to refuse these; no picture is drawn.
    EXPECT_THAT([&] { ReadPictureSheet("bad.svg", "bad", sheet(shape), ""); },
                ThrowsMessage<engine::Error>(testing::StartsWith(line)))
        << shape;
  }
  // As SVG writes them, packed tight, they draw.
  EXPECT_NO_THROW(ReadPictureSheet("good.svg", "good",
                                   sheet("<path d='M-1.5.5-2-3e1L4,4zm1 1h2v-2.5E-1a1 1 0 011 1Q1 2 3 4t1 1'/>"
                                         "<polygon points='0,0 8,0 4-1e2' transform='translate(4)rotate(-45 4 4)"
                                         ", scale(.5,-.5) matrix(1 0 0 1 0 0)skewX(10)'/>"),
                                   ""));
}

}  // namespace
}  // namespace bake
