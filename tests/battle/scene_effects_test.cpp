/*
 * Tests the moving and lighting effects around the battle in two settings. The first shows a map's
 * scenery alone under a fixed camera and samples poses, lights and particles over time. The second
 * plays the real scene and follows effects that depend on events, such as a press, a boss's death
 * or a chest. Many checks sample frame after frame and keep the extremes or the distinct values,
 * since a single look could miss a motion or a flicker.
 */
#include "battle/effects/scene_effects.h"
#include "battle/board/turret_pad.h"
#include "battle/components.h"
#include "battle/effects/idle_motions.h"
#include "battle/effects/shakes.h"
#include "battle/enemies/damageable.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/merge_enemy.h"
#include "battle/turrets/main_cannon.h"
#include "engine/assets/templates.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scenes.h"
#include "support/engine_test.h"
#include "tests/battle/battle_test.h"

namespace game {
namespace {

/// One map's scenery on its own, seen by a camera placed as the maps place theirs.
class MapScenery : public support::EngineTest {
 protected:
  // Registration comes first, because the camera here and the map templates name their components
  // by type. The camera is a child, so its height and tilt come from its parent.
  MapScenery() {
    RegisterBattleComponents();
    Spawn(R"(
      position: [0, 46.7, -24.9]
      rotation: [45, 0, 0]
      children: [{name: MainCamera, tag: MainCamera, Camera: {fieldOfView: 38, nearClip: 10, farClip: 200}}]
    )");
  }
  static Object& Show(int map) {
    return engine::Instantiate(*engine::LoadTemplate("Scenery/Map" + std::to_string(map)));
  }
  // Gives the objects that hold a component of type T anywhere below the root, so that different
  // kinds of motion can go into one list.
  template <class T>
  static std::vector<Ref<Object>> Carriers(Object& root) {
    std::vector<Ref<Object>> found;
    for (const Ref<T>& component : root.GetComponentsInChildren<T>()) found.push_back(component->GetObject());
    return found;
  }
};

TEST_F(MapScenery, EveryMapHasMovingPropsWhoseMotionsStayWhereTheyStand) {
  struct Pose {
    Vec3 position;
    Quat rotation;
  };
  for (int map = 1; map <= 6; ++map) {
    Object& scenery = Show(map);
    std::vector<Ref<Object>> props;
    for (const auto& found : {Carriers<HoverMovement>(scenery), Carriers<MoveAhead>(scenery),
                              Carriers<RotatePingPong>(scenery), Carriers<RotateY>(scenery)}) {
      props.insert(props.end(), found.begin(), found.end());
    }
    EXPECT_GE(props.size(), 2u) << "map " << map;
    Step();
    std::vector<Pose> before;
    for (const Ref<Object>& prop : props) before.push_back({prop->Position(), prop->Rotation()});
    Wait(2.5);
    for (size_t i = 0; i < props.size(); ++i) {
      const Object& prop = *props[i];
      const float moved = glm::distance(prop.Position(), before[i].position);
      // The angle between two rotations is twice the arc cosine of their dot product: 0.9999 gives
      // about 1.6 degrees. The absolute value is taken because q and -q are the same rotation, and
      // the cap at 1 keeps rounding from giving NaN.
      const float turned =
          glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(prop.Rotation(), before[i].rotation)))));
      EXPECT_TRUE(moved > 0.001f || turned > 0.5f) << "map " << map << ": " << prop.Name() << " stands still";
      EXPECT_LT(moved, 1) << "map " << map << ": " << prop.Name() << " wanders off";
    }
    scenery.Destroy();
    // The step lets the old map go before the next one is shown, so that two never stand together.
    Step();
  }
}

TEST_F(MapScenery, FiresFlickerLampsStayDarkByDayAndNoMapLightsMoreThanTwoLamps) {
  for (int map = 1; map <= 6; ++map) {
    Object& scenery = Show(map);
    Step();
    std::set<float> fireLevels;
    for (int sample = 0; sample < 20; ++sample) {
      Wait(0.1);
      int shining = 0;
      for (const Ref<engine::Light>& light : scenery.GetComponentsInChildren<engine::Light>()) {
        if (light->type != engine::Light::Type::Point) continue;
        if (light->GetComponent<LightTransient>()) {
          EXPECT_EQ(light->intensity, 0) << "map " << map;
        }
        // A set keeps each brightness once, so a fire that does not flicker adds a single value
        // over the two seconds of samples.
        if (light->GetComponent<LightAnimaton>()) fireLevels.insert(light->intensity);
        shining += light->intensity > 0;
      }
      EXPECT_LE(shining, 2) << "map " << map << ": only two lamps are drawn";
    }
    // A map without fires has nothing to flicker and is passed over.
    if (!Carriers<LightAnimaton>(scenery).empty()) {
      EXPECT_GE(fireLevels.size(), 5u) << "map " << map;
    }
    scenery.Destroy();
    Step();
  }
}

TEST_F(MapScenery, ASearchlightsGlareFlaresOnlyWhileItSwingsTowardsTheCamera) {
  Object& scenery = Show(4);
  for (const char* side : {"SearchlightL", "SearchlightR"}) {
    const Ref<engine::SpriteRenderer> glare =
        scenery.FindDescendant(side)->FindDescendant("Glare")->GetComponent<engine::SpriteRenderer>();
    // Both start at the opposite end of the range, so the first sample replaces them. The 120
    // samples cover 12 seconds of swinging for each light.
    float brightest = 0, faintest = 1;
    for (int sample = 0; sample < 120; ++sample) {
      Wait(0.1);
      brightest = std::max(brightest, glare->color.a);
      faintest = std::min(faintest, glare->color.a);
    }
    EXPECT_GT(brightest, 0.6f) << side;
    // The glare has to go out completely at some point, not just grow dim.
    EXPECT_EQ(faintest, 0) << side;
  }
}

TEST_F(MapScenery, AMapsWeatherRainsThenSnowsAndThenClearsAgain) {
  Object& scenery = Show(5);
  const auto falling = [&](const char* name) {
    return scenery.FindDescendant(name)->GetComponent<engine::ParticleSystem>()->IsPlaying();
  };
  std::string spells;
  for (const double until : {170, 200, 400, 600, 730}) {
    // The times count from the clock's start and not from the last sample. 170 and 200 lie on
    // either side of the change to rain, and 730 comes soon after the snow has ended.
    Wait(until - engine::Time::Now());
    spells += falling("Rain") ? 'r' : falling("Snow") ? 's' : '-';
  }
  EXPECT_EQ(spells, "-r-s-");
}

TEST_F(MapScenery, APooledShotLosesItsStreakWhenPutAway) {
  Object& shot = Spawn("extends: Effects/ShotCannon");
  const Ref<engine::TrailRenderer> trail = shot.GetComponent<engine::TrailRenderer>();
  for (int frame = 0; frame < 5; ++frame) {
    shot.SetPosition({0, 0, frame * 2.0f});
    Step();
  }
  // Without this the test could pass on a trail that never had a point.
  ASSERT_GT(trail->PointCount(), 1);
  // The trail must be empty at once, without a step in between. Points left in it would draw a
  // streak from the old place to the new one when the shot is used again.
  shot.SetActive(false);
  EXPECT_EQ(trail->PointCount(), 0);
}

}  // namespace
}  // namespace game

namespace play {
namespace {

using namespace game;

class SceneEffects : public BattleTest {
 protected:
  static Object& Camera() { return engine::Camera::Main()->GetObject(); }
  static Shakeable& Rig() { return *Shakeable::instance; }
  static Object& Shooter() {
    // The search includes inactive objects because the shooter is off until the cannon is in use.
    return engine::FindComponents<CameraShoot>(engine::Search::IncludeInactive).at(0)->GetObject();
  }
  // The upper 15 percent of the view do not count as field, so the limit is 0.85 in viewport
  // height.
  static float TopOfField() { return 1 - 0.15f; }
};

TEST_F(SceneEffects, DraggingTheCrosshairTurnsAndRumblesTheViewWhichSettlesWhenTheCannonFallsSilent) {
  StartQuietWith({1});
  const Vec3 rest = Camera().LocalEuler();
  const Vec2 centre = drive::Slots()[0].point;
  // The same drag is made first without the cannon, to show that the turn comes from the crosshair
  // and not from dragging as such.
  game->Drag(centre, centre + Vec2(120, -80));
  EXPECT_EQ(Camera().LocalEuler(), rest) << "no crosshair, no turn";
  EXPECT_FALSE(Rig().IsShakingSteadily());

  Shooter().SetActive(true);
  game->Step(2);
  game->Press(centre);
  // The turn is measured against the pointer's own movement, read from the input before and after,
  // and not against the numbers passed to Move.
  const Vec2 pressed = engine::Input::PointerPosition();
  EXPECT_TRUE(Rig().IsShakingSteadily()) << "a press alone starts the rumble";
  game->Move(centre + Vec2(120, -80));
  const Vec2 moved = engine::Input::PointerPosition() - pressed;
  const Vec3 turned = Camera().LocalEuler() - rest;
  // As the rig is authored.
  constexpr float kDegreesPerUnit = 0.03f;
  // The axes cross over: moving sideways turns the view about y, and moving up or down tilts it
  // about x with the sign reversed. A pointer movement of (120, -80) would give 3.6 degrees about
  // y and 2.4 about x.
  EXPECT_NEAR(turned.x, -kDegreesPerUnit * moved.y, 1e-3f);
  EXPECT_NEAR(turned.y, kDegreesPerUnit * moved.x, 1e-3f);
  EXPECT_GT(glm::length(turned), 1);
  game->Wait(1.5);
  EXPECT_TRUE(Rig().IsShakingSteadily()) << "it rumbles for as long as the finger is down";
  game->Release();
  // The rumble ends with the touch, but the view waits for the cannon. It turns back only after
  // the shooter has gone inactive, and gets one second for it.
  EXPECT_FALSE(Rig().IsShakingSteadily());
  EXPECT_NE(Camera().LocalEuler(), rest) << "the view stays turned while the cannon still fires";

  ASSERT_TRUE(WaitUntil([] { return !Shooter().IsActive(); }, 8));
  game->Wait(1);
  EXPECT_LT(glm::distance(Camera().LocalEuler(), rest), 1e-3f);
}

TEST_F(SceneEffects, ABossKillSetsOffFireworksOverTheFieldBeforeTheLootBox) {
  // A highest level of 9 lets the waves start, which the boss button needs here.
  StartWith({9, 9, 9, 9, 9, 9}, 9);
  ASSERT_TRUE(WaitUntil([] { return MergeEnemyManager::instance()->IsFighting(); }));
  IntoBossBtn::instance->OnClickBtn();
  ASSERT_TRUE(WaitUntil(
      [] {
        // There may be no enemy to attack at that moment, so the Ref is tested before it is asked
        // for its kind.
        const Ref<MergeEnemy> first = MergeEnemyManager::instance()->FindCanAttakeOne();
        return first && first->IsBoss();
      },
      60));
  MergeEnemyManager::instance()->FindCanAttakeOne()->GetDamageable().justDamage(1e30f);

  const engine::Camera& camera = *engine::Camera::Main();
  // The fence's height on the screen is the lower limit for the bursts, which must show over the
  // field beyond it.
  const float fence = camera.WorldToViewport({0, 2, 18.5f}).y;
  std::set<const Object*> bursts;
  for (int frame = 0; frame < 90; ++frame) {
    game->Step();
    for (const auto& burst : engine::FindComponents<particleColorChangerMaster>()) {
      const Vec3 seen = camera.WorldToViewport(burst->Position());
      EXPECT_TRUE(seen.x > 0.1f && seen.x < 0.9f && seen.y > fence && seen.y < TopOfField())
          << seen.x << ", " << seen.y;
      // A burst lasts for many frames, so the set keeps each object once and its size is the
      // number of bursts.
      bursts.insert(&burst->GetObject());
    }
    // The loot box has to stay closed for all 90 frames, so that it does not cover the fireworks.
    // It must then open within three seconds.
    EXPECT_FALSE(IsOpen("FormRewards"));
  }
  EXPECT_EQ(bursts.size(), 4u);
  EXPECT_TRUE(WaitUntil([] { return IsOpen("FormRewards"); }, 3));
  game->Wait(3);
  EXPECT_TRUE(engine::FindComponents<particleColorChangerMaster>().empty()) << "the bursts clear away";
  EXPECT_TRUE(engine::FindComponents<FangLiHua>().empty());
}

TEST_F(SceneEffects, AZombieIsMarkedOnceItWalksIntoTheFieldOfFire) {
  StartQuietWith({});
  MergeEnemyManager& waves = *MergeEnemyManager::instance();
  waves.SelectedPath = 0;
  // This zombie is spawned directly because AddTarget would walk it up the lane first. DieTime
  // must still be unset here, and set on the one that has come halfway.
  waves.SpawnEnemy(true);
  game->Step(2);
  EXPECT_FALSE(waves.Enemies().back()->GetDamageable().DieTime) << "not while it comes on";
  EXPECT_TRUE(AddTarget(1e9f, 0.5f).GetDamageable().DieTime);
}

TEST_F(SceneEffects, AnArrowBobsOverAClosedChestAndPointsDownAtIt) {
  StartQuietWith({-3});
  Object& pad = TurretManager::instance()->Turretbases()[0]->GetObject();
  game->Wait(1);
  const auto arrows = pad.GetComponentsInChildren<ArrowAnimatorFx>();
  ASSERT_EQ(arrows.size(), 1u);
  const Object& arrow = arrows[0]->GetObject();
  float lowest = 1e9f, highest = -1e9f;
  for (int frame = 0; frame < 70; ++frame) {
    game->Step();
    // Height is left out of this distance, so the arrow may bob but not drift sideways from the
    // pad.
    EXPECT_LT(glm::distance(Vec2(arrow.Position().x, arrow.Position().z), Vec2(pad.Position().x, pad.Position().z)),
              0.01f);
    lowest = std::min(lowest, arrow.Position().y);
    highest = std::max(highest, arrow.Position().y);
  }
  // The bob must be large enough to be seen and still stay under 1.5 units. Its lowest point has
  // to clear the chest as well.
  EXPECT_GT(highest - lowest, 0.5f);
  EXPECT_LT(highest - lowest, 1.5f);
  EXPECT_GT(lowest - pad.Position().y, 1.5f) << "over the chest";
  // A forward direction with y below -0.99 is within about 8 degrees of straight down.
  EXPECT_LT(arrow.Forward().y, -0.99f);
}

}  // namespace
}  // namespace play
