/*
 * Checks the arithmetic that fits a picture into a window, and that a PaceKeeper fed frame times
 * turns the global anti-aliasing off under lasting slowness and on again afterwards.
 */
#include "engine/window/window.h"

#include "engine/render/quality.h"
#include "engine/window/pace_keeper.h"
#include "support/engine_test.h"

namespace engine {
namespace {

TEST(Letterbox, CentresThePictureAndKeepsItsShape) {
  EXPECT_EQ(Letterbox({1920, 960}, {540, 960}), (PixelRect{690, 0, 540, 960}));
  // The width decides: 270 * 960 / 540 = 480 high, which leaves (1000 - 480) / 2 = 260 above.
  EXPECT_EQ(Letterbox({270, 1000}, {540, 960}), (PixelRect{0, 260, 270, 480}));
  EXPECT_EQ(Letterbox({0, 0}, {540, 960}).Size(), (PixelSize{1, 1}));
}

using PaceTest = support::EngineTest;

TEST_F(PaceTest, OnlyLastingSlownessCostsTheAntiAliasingAndOnlyWhileItLasts) {
  PaceKeeper pace;
  for (int frame = 0; frame < 3000; ++frame) pace.Note(frame % 3 == 0 ? 2.0 : kFrame);
  EXPECT_GT(Quality().antiAliasing, 0);
  for (int frame = 0; frame < 150; ++frame) pace.Note(2 * kFrame);
  EXPECT_EQ(Quality().antiAliasing, 0);
  for (int frame = 0; frame < 900; ++frame) pace.Note(kFrame);
  EXPECT_GT(Quality().antiAliasing, 0);
}

}  // namespace
}  // namespace engine
