/*
 * Tests spatial helpers in small scenes built from named spheres: shape casts, searches for free
 * places, field of view, line and bounds arithmetic, and picking with the pointer. Results are
 * reduced to names, offsets or coordinates that can be worked out by hand from the positions and
 * radii given. Components whose fields are set from text need their types registered first, which
 * the fixture does before a test body starts.
 */
#include <set>

#include "engine/input/input.h"
#include "engine/physics/layer_collisions.h"
#include "engine/physics/path_state.h"
#include "engine/render/bitmap.h"
#include "engine/render/debug_draw.h"
#include "support/engine_test.h"
#include "tools/components.h"
#include "tools/geometry/geometry.h"
#include "tools/geometry/line_of_sight.h"
#include "tools/physics/physics_casts.h"
#include "tools/platform/pointer_helpers.h"

namespace tools {
namespace {

using engine::Input;
using testing::ElementsAre;
using testing::HasSubstr;

class SpaceTest : public support::EngineTest {
 protected:
  SpaceTest() { RegisterToolsComponents(); }

  Object& Ball(const std::string& name, const Vec3& position, float radius = 0.1f) {
    auto& collider = Make<engine::SphereCollider>(name);
    collider.radius = radius;
    collider.GetObject().SetPosition(position);
    return collider.GetObject();
  }
  // The fields are given as text and read when the object is spawned. The reference belongs to
  // that object and is valid as long as it lives.
  PhysicsCastData& Area(const std::string& fields) {
    return *Spawn("PhysicsCastData: {" + fields + "}").GetComponent<PhysicsCastData>();
  }
};

TEST_F(SpaceTest, CastsFindWhatLiesInTheShapeOnTheGround) {
  Ball("n", {1, 0, 0});
  Ball("f", {3.5f, 0, 0});
  Ball("s", {0.2f, 0, 2});
  Ball("b", {-1.5f, 0, 0});
  Ball("u", {0, 2.2f, 0});
  // Forward turns from +Z to +X, so a shape's length runs along x and its width along z. The casts
  // start at height 5 and still have to find spheres on the ground.
  const Quat facingRight = engine::AngleAxis(90, engine::kUp);
  // The box reaches 4 along x and 1 to each side, which takes in "n" and "f" but not "s" at z = 2.
  // The cone angle counts to each side of forward: "s" lies about 84 degrees off, so 90 includes
  // it and 45 does not.
  const std::pair<const char*, const char*> cases[] = {
      {"_type: Box, _boxSize: [2, 4]", "fn"},
      {"_type: Sphere, _sphereRadius: 1, _castDistanceFromOrigin: 3", "f"},
      {"_type: Capsule, _capsuleRadius: 0.5, _capsuleHeight: 4", "u"},
      {"_type: Cone, _coneRange: 2.05, _coneAngle: 45", "n"},
      {"_type: Cone, _coneRange: 2.05, _coneAngle: 90", "ns"}};
  for (const auto& [fields, expected] : cases) {
    const auto found = PhysicsCastingUtil::Cast({0, 5, 0}, facingRight, Area(fields));
    std::string names;
    for (const auto& collider : found.value()) names += collider->GetObject().Name();
    // Sorted because the order in which a cast reports its hits is not part of the expectation.
    std::ranges::sort(names);
    EXPECT_EQ(names, expected) << fields;
  }
  EXPECT_FALSE(PhysicsCastingUtil::ConeCast(Vec3(0), facingRight, 0.5f, 180));
  EXPECT_EQ(PhysicsCastingUtil::ClientSphereCast(Vec3(0), 1.2f).size(), 1u);
  // No type is given, so this also relies on Box being the default; its range is the depth of 4. A
  // capsule has no range and throws.
  EXPECT_EQ(Area("_boxSize: [2, 4]").ActualRange(), 4);
  EXPECT_THROW(Area("_type: Capsule").ActualRange(), std::out_of_range);

  std::vector<Vec3> drawn;
  // Line ends are rounded because turning by 90 degrees leaves small floating-point errors.
  engine::DebugDraw::LineDrawn.Subscribe(nullptr, [&](const auto& line) { drawn.push_back(glm::round(line.to)); });
  engine::DebugDraw::SolidDrawn.Subscribe(nullptr, [&](const auto& shape, Color) { drawn.push_back(shape.center); });
  PhysicsCastingUtil::DrawGizmos({0, 5, 0}, facingRight, Area("_type: Cone, _coneRange: 2, _coneAngle: 90"), {});
  EXPECT_THAT(drawn, ElementsAre(Vec3(0, 5, 2), Vec3(0, 5, -2), Vec3(0, 5, 0)));
}

TEST_F(SpaceTest, SearchesFindRoomOrSayWhyNot) {
  using namespace CollisionUtil;
  const Object& rock = Ball("Rock", Vec3(0), 1.35f);
  EXPECT_EQ(PhysicsCastingUtil::FindNearestCollisionFreeCapsuleCast(Vec3(0), 1, 0.1f, 2), Vec3(-2, 0, 0));
  // The rock and the probe together need 1.35 + 0.1 = 1.45 of distance. In steps of 0.5 to the
  // right, 0.5 and 1 are blocked and 1.5 is the first free place.
  EXPECT_EQ(FindCollisionFreePositionNearSpecifiedPosition(Vec3(0), 0.1f, kAllLayers, 3, 0.5f,
                                                           CollisionCheckDirection::Right),
            Vec3(1.5f, 0, 0));
  const Vec3 danger[] = {{4, 0, 0}};
  for (int i = 0; i < 20; ++i) {
    // The area covers x from 0 to 4 and z from -1 to 1. Places are random, hence the repetition,
    // and the limit of 1.4 leaves a little slack below the exact 1.45.
    const Vec3 place = FindCollisionFreeRandomPosition({{0, -1}, {4, 2}}, 0.1f, kAllLayers, 100, danger, 2).value();
    EXPECT_TRUE(glm::length(place) > 1.4f && glm::distance(place, danger[0]) > 2 && std::abs(place.z) <= 1);
  }
  EXPECT_FALSE(FindCollisionFreePositionNearSpecifiedPosition(Vec3(0), 0.1f, kAllLayers, 2));
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Hit collider: Rock")));
  EXPECT_EQ(log.TakeWarnings().size(), 2u);

  engine::LayerCollisions::Set(3, rock.Layer(), false);
  // Switching off one layer pair clears exactly bit 3 from the mask of the rock's layer.
  EXPECT_EQ(GetCollisionBitmask(rock), ~engine::MaskOf(3));
}

TEST_F(SpaceTest, AWallCastsAShadow) {
  using Cells = std::set<std::pair<int, int>>;
  // The algorithm works in absolute cells around (10, 20), while the walls and results here are
  // offsets from the viewer. Unequal coordinates would expose a mix-up of x and y, and the set
  // counts a cell once even if it is reported repeatedly.
  const auto seen = [](int radius, const Cells& walls) {
    Cells cells;
    LOSUtil::ComputeFieldOfViewWithShadowCasting(
        10, 20, radius,
        [&](int x, int y) {
          return walls.contains({x - 10, y - 20});
        },
        [&](int x, int y) {
          cells.insert({x - 10, y - 20});
        });
    return cells;
  };
  // Radius 0 reports nothing, not even the viewer's own cell, while radius 1 gives the full 3 by 3
  // block.
  EXPECT_EQ(seen(0, {}).size(), 0u);
  EXPECT_EQ(seen(1, {}).size(), 9u);
  const Cells cells = seen(5, {{1, 0}});
  // The wall is itself visible and hides the cells straight behind it. {-6, 0} is missing for
  // another reason: it lies beyond the radius of 5.
  EXPECT_THAT(cells, testing::IsSupersetOf(Cells{{1, 0}, {2, 2}, {2, -2}, {-5, 0}, {1, 4}, {-4, -1}}));
  for (const auto& hidden : Cells{{2, 0}, {2, 1}, {2, -1}, {3, 0}, {-6, 0}}) EXPECT_FALSE(cells.contains(hidden));
}

TEST_F(SpaceTest, AnglesLinesBoundsAndPictures) {
  // The marker for "no angle" has to survive the round trip as well as real angles do.
  for (const int16_t angle : std::initializer_list<int16_t>{0, 45, -90, 179, kNoShortAngle}) {
    EXPECT_EQ(Vector2Extensions::AsShortAngle(ShortExtensions::AngleAsDirection(angle)), angle);
  }
  EXPECT_EQ(Vector2Extensions::AsShortAngle(Vector2Util::Left), -90);
  // The points define endless lines: y = x + 1 meets x = 3 at (3, 4), outside both given segments.
  // Parallel lines give no point.
  EXPECT_EQ(GeometryUtils::GetLineIntersectionPoint({0, 1}, {1, 2}, {3, 0}, {3, 1}), Vec2(3, 4));
  EXPECT_FALSE(GeometryUtils::GetLineIntersectionPoint({0, 0}, {1, 1}, {3, 0}, {5, 2}));

  const auto combined = BoundsExtensions::CombineBounds({Vec3(0.5f), Vec3(1)}, {{0.5f, 5.5f, 0.5f}, {3, 1, 3}});
  EXPECT_EQ(std::pair(combined.Min(), combined.Max()), std::pair(Vec3(-1, 0, -1), Vec3(2, 1, 2)));
  const auto& camera = Make<engine::Camera>();
  // The centre lies outside the view, but a box 10 wide reaches into it. The same centre with size
  // 1 does not, and the other two boxes are behind the camera and too far away.
  EXPECT_TRUE(CameraExtensions::AreBoundsVisible(&camera, {{8, 0, 10}, Vec3(10)}));
  for (const Vec3 unseen : {Vec3(8, 0, 10), Vec3(0, 0, -5), Vec3(0, 0, 2000)}) {
    EXPECT_FALSE(CameraExtensions::AreBoundsVisible(&camera, {unseen, Vec3(1)}));
  }

  // A remaining distance equal to the stopping distance counts as arrived, but an agent that still
  // has a path has not.
  EXPECT_TRUE(NavMeshAgentUtils::HasReachedDestination({.remainingDistance = 1, .stoppingDistance = 1}));
  EXPECT_FALSE(NavMeshAgentUtils::HasReachedDestination({.hasPath = true}));

  engine::Bitmap picture({8, 8});
  EXPECT_EQ(TextureUtil::GetNonTransparentRect(picture), engine::Rect());
  picture.At(2, 0)[3] = picture.At(5, 1)[3] = 1;
  // Opaque pixels at columns 2 and 5 make the width 4. Rows 0 and 1 are the top ones while the
  // rectangle counts from the bottom, so y is 8 - 2 = 6.
  EXPECT_EQ(TextureUtil::GetNonTransparentRect(picture), (engine::Rect{{2, 6}, {4, 2}}));
}

TEST_F(SpaceTest, ThePointerHitsTheWorldUnlessTheInterfaceIsInTheWay) {
  using namespace MouseHelper;
  Spawn("{tag: MainCamera, Camera: {}}");
  Object& near = Ball("Near", {0, 0, 5}, 1);
  Ball("Far", {0, 0, 9}, 1).SetLayer(4);
  const auto& touches = Make<TouchManager>();
  const Ref<TouchManager> spare = Make<TouchManager>();
  Input::QueuePointerPress(engine::kScreenSize / 2.0f);
  Step();
  EXPECT_FALSE(spare);
  EXPECT_EQ(touches.GetTouches().at(0).phase, Touch::Phase::Began);

  EXPECT_NEAR(GetMouseRaycastPoint(kAllLayers, false).z, -1, 0.01);
  // "Far" is hidden behind "Near", so it is reached just through its own layer mask. Hits lie on
  // the front of a sphere: 9 - 1 = 8 and 5 - 1 = 4.
  EXPECT_NEAR(GetMouseRaycastPoint(engine::MaskOf(4)).z, 8, 0.01);
  EXPECT_NEAR(GetMouseRaycastPoint().z, 4, 0.01);
  near.SetPosition({0, 0, 6});
  // The move is not seen within the same frame; after the next step the hit is at 6 - 1 = 5.
  EXPECT_NEAR(GetMouseRaycastPoint().z, 4, 0.01);
  Step();
  EXPECT_NEAR(GetMouseRaycastPoint().z, 5, 0.01);
  EXPECT_EQ(GetMouseRaycastHitSceneObject(), &near);

  Spawn("{Canvas: {}, children: [{name: Cover, rect: {size: [200, 200]}, Image: {raycastTarget: true}}]}");
  Object& systems = Spawn("children: [{name: A, CannibalEventSystem: {}}, {name: B, CannibalEventSystem: {}}]");
  Step();
  EXPECT_EQ(systems.GetComponentsInChildren<CannibalEventSystem>().size(), 1u);
  // The image now covers the pointer and blocks the default query. Passing false ignores the
  // interface and reaches the sphere behind it.
  EXPECT_FALSE(GetMouseRaycastHitSceneObject());
  EXPECT_EQ(GetMouseRaycastHitSceneObject(kAllLayers, false), &near);
}

}  // namespace
}  // namespace tools
