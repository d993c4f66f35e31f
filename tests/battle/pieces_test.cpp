/*
 * Tests single battle components on small objects spawned from inline YAML, without the real scene
 * or its progress. Time moves only when a test steps or waits, so pauses and durations can be
 * checked closely. The cases lean towards the edges: repeated points, cycles, hits after death and
 * targets that disappear.
 */
#include "battle/components.h"
#include "battle/effects/scene_effects.h"
#include "battle/effects/shakes.h"
#include "battle/enemies/damageable.h"
#include "battle/enemies/enemy_path.h"
#include "battle/enemies/route_graph.h"
#include "battle/turrets/abilities.h"
#include "battle/turrets/turret_builder.h"
#include "support/engine_test.h"

namespace game {
namespace {

class BattlePieces : public support::EngineTest {
 protected:
  // The component types have to be registered before a test spawns objects that name them.
  BattlePieces() { RegisterBattleComponents(); }
};

TEST_F(BattlePieces, ALaneIsWalkedByLengthAndSurvivesRepeatedPoints) {
  const Object& lane = Spawn("EnemyPath: {_points: [[0, 0, 0], [0, 0, 0], [10, 0, 0], [10, 0, 0], [10, 0, 10]]}");
  // The lane is 20 units long, so 0.25 is 5 units along the first side and 0.75 is 15, halfway up
  // the second. The repeated points make stretches of length 0, which must not lead to a division
  // by zero, and 1.5 stops at the end.
  const std::pair<float, Vec3> points[] = {
      {0, {0, 0, 0}}, {0.25f, {5, 0, 0}}, {0.5f, {10, 0, 0}}, {0.75f, {10, 0, 5}}, {1.5f, {10, 0, 10}}};
  for (const auto& [t, point] : points) EXPECT_EQ(lane.GetComponent<EnemyPath>()->Lerp(t), point) << t;
}

TEST_F(BattlePieces, TheRouteSearchFindsEveryForkAndLeavesCycles) {
  Spawn(R"(
    PathPointsController:
    children:
      - {name: A, PathPoint: {isStart: true, connectedPoints: [B, C]}}
      - {name: B, position: [3, 0, 0], PathPoint: {connectedPoints: [A, C]}}
      - {name: C, position: [3, 0, 4], PathPoint: {isEnd: true}}
  )");
  Step();
  std::vector<float> lengths;
  for (const auto& route : PathPointsController::instance()->enemyWalkingPaths) lengths.push_back(route.Distance());
  // A to B to C is 3 plus 4, and A straight to C is 5. B also leads back to A, which must not make
  // a route or an endless search. The order follows that of the connected points.
  EXPECT_THAT(lengths, testing::ElementsAre(7, 5));
}

TEST_F(BattlePieces, LifeHealsOnlyAfterAPauseAndDeathComesOnce) {
  Damageable& health = *Spawn("{Damageable: , AutoHealDamagable: }").GetComponent<Damageable>();
  int deaths = 0;
  health.Died.Subscribe(nullptr, [&](Damageable&) { ++deaths; });
  Step();
  health.justDamage(50);
  // At 1.4 seconds the pause still holds, and by 2.5 about 20 points have come back.
  Wait(1.4);
  EXPECT_EQ(health.CurrentLife, 50);
  Wait(1.1);
  EXPECT_NEAR(health.CurrentLife, 70, 1);
  health.justDamage(500);
  // The second hit finds it dead already, and the wait outlasts the healing pause. Neither may
  // raise another death or bring it back to life.
  health.justDamage(5);
  Wait(3);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(health.IsAlive());
}

TEST_F(BattlePieces, AShakeFollowsTheRigToItsNewRestAndEndsThere) {
  Shakeable& rig = Make<Shakeable>();
  rig.Shake(1);
  Step(2);
  EXPECT_NE(rig.Position(), Vec3(0));
  // The rest position changes in the middle of the shake. Going back to the one stored at its
  // start would end at zero and undo the move.
  rig.GetObject().SetLocalPosition({0, 40, 5});
  Wait(1.1);
  EXPECT_EQ(rig.Position(), Vec3(0, 40, 5));
}

TEST_F(BattlePieces, AFastHomingProjectileDoesNotOvershootAndALostOneExplodes) {
  Object& target = Spawn("position: [0, 0, 7]");
  const Ref<Projectile> fast = Make<Projectile>(), slow = Make<Projectile>();
  fast->FireHoming(Vec3(0), target, 300);
  slow->FireHoming(Vec3(0), target, 1);
  Step(3);
  // At 300 units a second the 7 units take about 0.02 seconds, so a whole frame's step could carry
  // the shot past its target. It must be gone within three frames, while the slow one is still on
  // its way.
  EXPECT_TRUE(!fast && slow);
  target.Destroy();
  Step(2);
  EXPECT_FALSE(slow);
}

TEST_F(BattlePieces, TheWeatherRunsThroughItsFourSpells) {
  const Object& sky = Spawn(R"(
    WeatherControl: {rain: Rain, snow: Snow}
    children: [{name: Rain, ParticleSystem: {looping: true}}, {name: Snow, ParticleSystem: {looping: true}}]
  )");
  const auto falls = [&](const char* name) {
    return sky.Find(name)->GetComponent<engine::ParticleSystem>()->IsPlaying();
  };
  std::string spells;
  for (int i = 0; i < 5; ++i) {
    // The samples come at 90, 270, 450, 630 and 810 seconds, one in each spell. The fifth shows
    // the dry first spell come round again.
    Wait(i == 0 ? 90 : 180);
    spells += falls("Rain") ? 'r' : falls("Snow") ? 's' : '-';
  }
  EXPECT_EQ(spells, "-r-s-");
}

TEST_F(BattlePieces, PartsAreSortedByTheirNames) {
  Object& actor =
      Spawn("{name: N, ShootBuildBase: , children: [{name: N_31}, {name: N_12}, {name: N_2}, {name: M_2}]}");
  ShootBuildBase& parts = *actor.GetComponent<ShootBuildBase>();
  parts.Init();
  // N_12 counts as rotatable although its number also has a 2 in it. M_2 ends up in none of the
  // lists, because its name does not start with the actor's.
  EXPECT_THAT(parts.notRotable, testing::ElementsAre(actor.Find("N_31")));
  EXPECT_THAT(parts.Rotable, testing::ElementsAre(actor.Find("N_12")));
  EXPECT_THAT(parts.Weapons, testing::ElementsAre(actor.Find("N_2")));
}

}  // namespace
}  // namespace game
