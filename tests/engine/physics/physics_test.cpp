/*
 * Checks ray casts, sweeps and overlaps against one small scene laid out along the z axis. The
 * fixture spawns a pill, a turned crate, a ball and an inactive box, and Names turns hits into
 * text with the distance rounded to one decimal, so that order and distance are compared together.
 */
#include "engine/physics/physics.h"

#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Physics : public support::EngineTest {
 protected:
  static std::vector<std::string> Names(const std::vector<RayHit>& hits) {
    std::vector<std::string> names;
    for (const RayHit& hit : hits) names.push_back(fmt::format("{} {:.1f}", hit.GetObject().Name(), hit.distance));
    return names;
  }

  Object& range = Spawn(R"(
    children:
      - {name: pill, position: [0, 0, 20], layer: Far, CapsuleCollider: {radius: 1, height: 6}}
      - {name: crate, position: [0, 0, 10], rotation: [0, 45, 0], scale: 2, BoxCollider: }
      - {name: ball, position: [0, 0, 5], SphereCollider: {radius: 1}}
      - {name: hidden, position: [0, 0, 2], active: false, BoxCollider: }
  )");
};

TEST_F(Physics, RaysHitNearestFirstWithinMaskAndRange) {
  // The direction has length 3, yet the distances come out in world units.
  const Ray ahead{Vec3(0), {0, 0, 3}};
  // The crate is 2 wide and turned by 45 degrees, so its edge faces the ray at 10 - 1.414 = 8.6.
  // The inactive box at 2 is not hit.
  EXPECT_THAT(Names(RaycastAll(ahead)), ElementsAre("ball 4.0", "crate 8.6", "pill 19.0"));
  EXPECT_THAT(Names(RaycastAll(ahead, MaskOf("Far"))), ElementsAre("pill 19.0"));
  EXPECT_THAT(Names(RaycastAll(ahead, kAllLayers, 8)), ElementsAre("ball 4.0"));
  // At height 2 the ray passes over the ball and the crate, which end at 1, and meets the pill,
  // which reaches up to 3.
  EXPECT_THAT(Names(RaycastAll({{0, 2, 0}, kForward})), ElementsAre("pill 19.0"));
  EXPECT_THAT(RaycastAll({{0, 0, 20}, kForward}), IsEmpty()) << "from inside";
}

TEST_F(Physics, SweepsAndOverlapsRespectRotationAndRounding) {
  // The pill's upper cap is centred at height 2, so the sphere passes 1.5 above it. With radii
  // adding up to 2 they touch sqrt(4 - 2.25) = 1.32 before z = 20.
  EXPECT_THAT(Names(SweepAll(Shape::Sphere({0, 3.5f, 0}, 1), kForward, 30)), ElementsAre("pill 18.7"));
  EXPECT_THAT(Names(SweepAll(Shape::Box({0, 0, 5}, Vec3(0.5f)), kForward, 0)), ElementsAre("ball 0.0"));
  EXPECT_EQ(OverlapAll(Shape::Box({1.8f, 0, 10}, Vec3(0.5f))).size(), 1u) << "at the crate's corner";
  // The box's nearest corner lies 0.9 * 1.414 = 1.27 from the crate's centre along the face's
  // normal, and the face is at 1. A test with the crate's upright bounds, which reach 1.41, would
  // report a hit.
  EXPECT_THAT(OverlapAll(Shape::Box({1.4f, 0, 11.4f}, Vec3(0.5f))), IsEmpty()) << "beside its face";
  EXPECT_EQ(OverlapAll(Shape::Capsule({0, 0, 5}, {0, 0, 19}, 0.1f)).size(), 3u);
}

}  // namespace
}  // namespace engine
