/*
 * Draws small scenes into an offscreen display and compares single pixels with expected colours. A
 * test names a point of the world, the camera turns it into a share of the picture, and PixelAt
 * reads the pixel there. Solid, blended, shadowed and line-shaped things are checked this way,
 * then the canvas with a camera's texture on it, and finally the report of a missing mesh. The
 * blue background of the main camera is what an empty place shows.
 */
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/quality.h"
#include "engine/window/display.h"
#include "support/engine_test.h"

namespace engine {
namespace {

/// Looks down on the origin from the south, through a real OpenGL context.
class DrawingTest : public support::EngineTest {
 protected:
  static constexpr PixelSize kSize{135, 240};

  /// The pixel that shows a point of the world.
  Vec4 ColorAt(const Vec3& point) { return PixelAt(display.Capture(), camera.WorldToViewport(point)); }

  static Vec4 PixelAt(const Bitmap& picture, Vec2 share) {
    // Viewport shares count upwards from the bottom, while the picture's rows count down from the
    // top, hence 1 - share.y.
    const uint8_t* pixel = picture.At(ToInt(share.x * picture.width), ToInt((1 - share.y) * picture.height));
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
  }

  Object& Ball(const Vec3& position, const std::string& fields) {
    Object& ball = Spawn("{model: effects/bubble, MeshRenderer: {" + fields + "}}");
    ball.SetPosition(position);
    return ball;
  }

  Display display{{.size = kSize, .offscreen = true}};
  Camera& camera =
      *Spawn("{tag: MainCamera, position: [0, 16, -16], rotation: [45, 0, 0], Camera: {background: '#00f'}}")
           .GetComponent<Camera>();
};

const Vec4 kRed(255, 0, 0, 255);
const Vec4 kGreen(0, 255, 0, 255);
const Vec4 kBlue(0, 0, 255, 255);

TEST_F(DrawingTest, InstancesKeepTheirOwnPlaceTintAndFlashAndTheNearerWins) {
  for (const int samples : {0, 4}) {
    Quality().antiAliasing = samples;
    // This ball lies on the line from the origin to the camera at (0, 16, -16), so it covers the
    // black one although it is spawned first.
    Object& near = Ball({0, 3, -3}, "color: '#f00'");
    Ball({0, 0, 0}, "color: '#000'");
    Ball({4, 0, 5}, "flash: '#0f0'");
    EXPECT_EQ(ColorAt({0, 0, 0}), kRed);
    EXPECT_EQ(ColorAt({4, 0, 5}), kGreen);
    EXPECT_EQ(ColorAt({-4, 0, 5}), kBlue);
    near.SetActive(false);
    // With the red ball inactive, the black one behind it shows.
    EXPECT_EQ(ColorAt({0, 0, 0}), Vec4(0, 0, 0, 255));
  }
}

TEST_F(DrawingTest, BlendedThingsGoByQueueThenDistanceAndHideBehindSolidOnes) {
  Spawn("{position: [0, 1, -1], SpriteRenderer: {sprite: particles/dot, size: 3, billboard: true, color: '#f00'}}");
  Object& far = Spawn("ParticleSystem: {sprite: particles/dot, playOnEnable: true, burst: 1, size: 3, color: '#0f0'}");
  Step();
  // Both are in the same queue, so the farther green one is drawn first and the nearer red one
  // over it.
  EXPECT_EQ(ColorAt({0, 0, 0}), kRed);
  // A higher queue is drawn later, so green now covers red although it is farther away.
  ++far.GetComponent<Renderer>()->renderQueue;
  EXPECT_EQ(ColorAt({0, 0, 0}), kGreen);
  far.GetComponent<Renderer>()->blend = Blend::Additive;
  // Additive blending sums the channels: red and green give 255, 255, 0.
  EXPECT_EQ(ColorAt({0, 0, 0}), Vec4(255, 255, 0, 255));
  // A solid ball in front hides both sprites, whatever their queue or blending.
  Ball({0, 4, -4}, "color: '#00f'");
  EXPECT_EQ(ColorAt({0, 0, 0}), kBlue);
}

TEST_F(DrawingTest, AShadowFallsAlongTheLightUnlessQualityForbidsIt) {
  Spawn("{model: props/pad, scale: [6, 1, 6]}");
  // The light shines down at 45 degrees towards positive x. From the ball's height of 4.5 to the
  // sampled height of 0.5 is 4 down, so the shadow lies 4 to the side, at x = 4, and x = -4 stays
  // lit.
  Spawn("{rotation: [45, 90, 0], Light: {}}");
  Ball({0, 4.5f, 0}, "");
  const float lit = ColorAt({-4, 0.5f, 0}).r;
  EXPECT_LT(ColorAt({4, 0.5f, 0}).r, lit * 0.8f);
  Quality().shadows = ShadowQuality::Disable;
  EXPECT_NEAR(ColorAt({4, 0.5f, 0}).r, lit, 3);
}

TEST_F(DrawingTest, LinesJoinTheirPointsAndTrailsFadeAndBreakAtAJump) {
  Spawn("LineRenderer: {sprite: particles/band, width: 2, color: '#f00', positions: [[-4, 0, 0], [-4, 0, 8]]}");
  EXPECT_EQ(ColorAt({-4, 0, 4}), kRed);

  TrailRenderer& trail =
      *Spawn("TrailRenderer: {sprite: particles/band, width: 2, time: 1, color: '#0f0'}").GetComponent<TrailRenderer>();
  // The step from -999 to 0 is a jump that must leave no band, while the one from 0 to 4 must
  // leave one.
  for (const Vec3 place : {Vec3(-999, 0, 0), Vec3(0, 0, 0), Vec3(4, 0, 0)}) {
    trail.GetObject().SetPosition(place);
    Step();
  }
  // A trail fades along its length, so the green is only required to be strong, not full.
  EXPECT_GT(ColorAt({2, 0, 0}).g, 200);
  // This point lies on the path of the jump. The red line covers x from -5 to -3 and does not
  // reach it.
  EXPECT_EQ(ColorAt({-2, 0, 0}), kBlue);
  Wait(1.1);
  EXPECT_EQ(ColorAt({2, 0, 0}), kBlue);
}

TEST_F(DrawingTest, TheCanvasShowsACamerasTextureAndItsOwnParticles) {
  // Far out at x = 500, so that the main camera does not see it and red can only come through the
  // preview's texture.
  Ball({500, 1.5f, 5}, "color: '#f00'");
  const Object& preview = Spawn("{name: Preview, position: [500, 0, 0], Camera: {aspect: 1, textureSize: 1080}}");
  Spawn(R"(
Canvas:
children:
  - {name: Picture, rect: {size: 1080}, CameraImage: {camera: Preview}}
  - name: Stars
    rect: {at: [0, -800], size: 0}
    CanvasParticles:
    ParticleSystem: {sprite: particles/dot, playOnEnable: true, burst: 1, size: 100, color: '#0f0'})");
  Step();
  const Bitmap screen = *CaptureScreen();
  // On a canvas 1920 high, the picture of 1080 covers the shares 0.219 to 0.781. The point at 0.64
  // is thus (0.64 - 0.219) / 0.5625 = 0.75 of the way up the preview, and 0.36 is a quarter of the
  // way up.
  EXPECT_EQ(PixelAt(screen, {0.5f, 0.64f}), kRed);
  // The preview is transparent where it shows nothing, so the main camera's blue comes through.
  EXPECT_EQ(PixelAt(screen, {0.5f, 0.36f}), kBlue);
  // The stars sit 800 below the middle, which is 960 - 800 = 160 above the bottom.
  EXPECT_EQ(PixelAt(screen, {0.5f, 160.f / 1920}), kGreen);

  // The capture goes through PNG and back, which must keep the transparent background.
  const Bitmap alone = *Bitmap::FromPng(CaptureCamera(*preview.GetComponent<Camera>())->ToPng());
  EXPECT_EQ(PixelAt(alone, {0.5f, 0.75f}), kRed);
  EXPECT_EQ(PixelAt(alone, {0.5f, 0.25f}).a, 0);
}

TEST_F(DrawingTest, AMissingMeshIsReportedOnce) {
  Spawn("MeshRenderer: {mesh: 'props/pad:99'}");
  display.Draw();
  // The second draw meets the same missing mesh and must not add another error.
  display.Draw();
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("props/pad:99")));
}

}  // namespace
}  // namespace engine
