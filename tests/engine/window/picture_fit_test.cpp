#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/window/display.h"
#include "support/engine_test.h"

namespace engine {
namespace {

TEST(PictureFit, TheCanvasKeepsItsShapeCentredInAnyWindow) {
  const std::pair<PixelSize, PixelRect> cases[] = {
      {{540, 960}, {0, 0, 540, 960}},       // the shape itself, untouched
      {{1280, 800}, {415, 0, 450, 800}},    // wide: bars left and right
      {{1920, 1080}, {656, 0, 608, 1080}},  // full screen on a landscape monitor
      {{600, 1300}, {0, 116, 600, 1067}},   // taller than the canvas: bars above and below
      {{1081, 1921}, {0, 0, 1081, 1921}},   // a pixel over either way is no reason for a bar
  };
  for (const auto& [window, picture] : cases) EXPECT_EQ(Letterbox(window), picture) << window.width;
}

using PointerTest = support::EngineTest;

TEST_F(PointerTest, APressOnTheBarsBesideTheScreenOnlyMovesThePointer) {
  for (const Vec2 point : {Vec2(-1, 900), Vec2(1081, 900), Vec2(500, -1), Vec2(500, 1921)}) {
    Input::QueuePointerPress(point);
    Step();
    EXPECT_FALSE(Input::PointerPressed()) << point.x << ", " << point.y;
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), point);
    Input::QueuePointerRelease();
    Step();
    EXPECT_FALSE(Input::PointerReleased());
  }
  for (const Vec2 edge : {Vec2(0, 0), kScreenSize}) {
    Input::QueuePointerPress(edge);
    Step();
    EXPECT_TRUE(Input::PointerPressed());
    Input::QueuePointerRelease();
    Step();
    EXPECT_TRUE(Input::PointerReleased());
  }
}

/// A red ball on a blue world, seen by a main camera with a green backdrop.
class FramedDrawingTest : public support::EngineTest {
 protected:
  /// Where the red shows in `area` of the shot, as shares of that area from its top left, and how large it is there.
  struct Spot {
    Vec2 centre{0};
    Vec2 size{0};
  };

  static Spot RedSpot(const Bitmap& shot, PixelRect area) {
    Vec2 low(area.width, area.height), high(-1), sum(0);
    int count = 0;
    for (int y = 0; y < area.height; ++y) {
      for (int x = 0; x < area.width; ++x) {
        const uint8_t* pixel = shot.At(area.x + x, area.y + y);
        if (pixel[0] < 200 || pixel[2] > 60) continue;
        low = glm::min(low, Vec2(x, y));
        high = glm::max(high, Vec2(x, y));
        sum += Vec2(x, y);
        ++count;
      }
    }
    const Vec2 size(area.width, area.height);
    return count == 0 ? Spot{} : Spot{(sum / float(count) + 0.5f) / size, (high - low + 1.0f) / size};
  }

  void SetUp() override { Spawn("{model: effects/bubble, MeshRenderer: {color: '#f00'}}").SetPosition(kBall); }

  static inline const Vec3 kBall{3, 0, 4};
  Camera& camera = *Spawn(
                        "{tag: MainCamera, position: [0, 16, -16], rotation: [45, 0, 0],"
                        " Camera: {background: '#00f', backdrop: '#0f0'}}")
                        .GetComponent<Camera>();
};

TEST_F(FramedDrawingTest, TheWorldIsNeverStretchedAndTheBarsShowTheBackdrop) {
  const Vec3 expected = camera.WorldToViewport(kBall);
  std::optional<Spot> portrait;
  for (const PixelSize window : {PixelSize{270, 480}, PixelSize{640, 400}, PixelSize{300, 800}}) {
    Display display({.size = window, .offscreen = true});
    const Bitmap shot = display.Capture();
    ASSERT_EQ(shot.Size(), window);
    const PixelRect picture = Letterbox(window);
    const Spot spot = RedSpot(shot, picture);
    // Within a pixel of where the camera puts the ball, and of the size it has in the portrait window.
    const float pixel = 1.5f / static_cast<float>(picture.width);
    EXPECT_NEAR(spot.centre.x, expected.x, pixel) << window.width;
    EXPECT_NEAR(spot.centre.y, 1 - expected.y, pixel) << window.width;
    if (!portrait) portrait = spot;
    EXPECT_NEAR(spot.size.x / spot.size.y, portrait->size.x / portrait->size.y, 0.05f) << window.width;

    int backdrop = 0;
    for (int y = 0; y < window.height; ++y) {
      for (int x = 0; x < window.width; ++x) {
        const bool inside =
            x >= picture.x && x < picture.x + picture.width && y >= picture.y && y < picture.y + picture.height;
        const uint8_t* color = shot.At(x, y);
        backdrop += !inside && color[0] == 0 && color[1] == 255 && color[2] == 0;
      }
    }
    EXPECT_EQ(backdrop, window.width * window.height - picture.width * picture.height) << window.width;
  }
  EXPECT_GT(portrait->size.x, 0.05f);
}

}  // namespace
}  // namespace engine
