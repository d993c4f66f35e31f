#include <gmock/gmock.h>

#include "bake/picture_pixels.h"
#include "engine/base/log.h"

namespace bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

std::vector<int> Pixel(const engine::Bitmap& bitmap, int x, int y) { return {bitmap.At(x, y), bitmap.At(x, y) + 4}; }

TEST(Pictures, EachVariantOfASymbolIsAnOutlinedSprite) {
  const auto pictures = ReadPictureSheet("dots.svg", "kit/dots", R"(
      <svg viewBox="-10 -10 20 20" data-scale="2" data-outline="2">
        <symbol id="_hidden"><use href="#square"/></symbol>
        <symbol id="dot" data-border="1 2 3 4">
          <variant name="red" paint="#f00"/><variant name="blue" paint="#00f"/>
          <use href="#_hidden" fill="{paint}"/>
        </symbol>
      </svg>)",
                                         R"(<rect id="square" x="-5" y="-5" width="10" height="10"/>)");
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[1].name, "kit/dot_blue");
  EXPECT_EQ(pictures[1].border, engine::Vec4(1, 2, 3, 4));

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

}  // namespace
}  // namespace bake
