/*
 * Checks a canvas element that follows an object of the world: where it is placed, when it counts
 * as visible, and what it does without a target. The main camera looks at the target, and a
 * second, orthographic camera may be given for the canvas.
 */
#include "engine/canvas/canvas.h"
#include "engine/render/camera.h"
#include "support/engine_test.h"
#include "tools/ui/canvas_follow_world_object.h"

namespace tools {
namespace {

using CanvasFollowTest = support::EngineTest;

// The target at the origin is in the middle of the main camera's view, at (540, 960) on the
// screen. The second camera is centred on the same numbers, so the offset of 30, added after
// projection, gives (540, 990). At x = 100 the target is out of view, so the follower turns
// transparent and reports false once, not on each of the three frames. When the target is
// destroyed, the follower disables itself.
TEST_F(CanvasFollowTest, StaysOverItsTargetAndReportsEachChangeOfVisibilityOnce) {
  Spawn("{tag: MainCamera, position: [0, 0, -10], Camera: {}}");
  const auto camera = Spawn("{position: [540, 960, -100], Camera: {orthographic: true, orthographicSize: 960}}")
                          .GetComponent<engine::Camera>();
  Object& target = Object::Create("Target");
  auto& follower = Spawn("CanvasGroup:").AddComponent<CanvasFollowWorldObject>();
  std::vector<bool> reports;
  follower.IsInScreen.Subscribe(nullptr, [&](bool visible) { reports.push_back(visible); });

  follower.SetCamera(camera);
  follower.Follow(target, {0, 30, 0});
  Step(3);
  EXPECT_NEAR(glm::distance(Vec2(follower.Position()), Vec2(540, 990)), 0, 0.01);
  target.SetPosition({100, 0, 0});
  Step(3);
  EXPECT_EQ(follower.CanvasGroup->Alpha(), 0);
  EXPECT_THAT(reports, testing::ElementsAre(false, true, false));

  target.Destroy();
  Step(2);
  EXPECT_FALSE(follower.IsEnabled());
}

// Following nothing must log no error, which the fixture would turn into a failure. The second
// target has negative world coordinates but is in the camera's view, so it counts as visible.
TEST_F(CanvasFollowTest, JudgesVisibilityOnTheScreenAndSkipsFollowingNothing) {
  Spawn("{tag: MainCamera, position: [0, 0, -10], Camera: {}}");
  auto& follower = Make<CanvasFollowWorldObject>();
  follower.Follow({}, Vec3(0));
  follower.Follow(Spawn("position: [-1, -1, 0]"), Vec3(0));
  Step();
  EXPECT_TRUE(follower.LastOnScreenState());
}

}  // namespace
}  // namespace tools
