/*
 * Checks the cooldown's recharging and the values a tween reports over time, both driven by the
 * test runtime's simulated frames. Cooldowns are spawned from text so that their serialized fields
 * can be set, while a tween runs as a routine on a host component and its reports are collected in
 * a list.
 */
#include "support/engine_test.h"
#include "tools/components.h"
#include "tools/timing/cooldown.h"
#include "tools/tweens/fast_tween.h"

namespace tools {
namespace {

using engine::Ease;
using testing::ElementsAre;
using testing::SizeIs;

class CooldownTest : public support::EngineTest {
 protected:
  // The component names must be registered before Spawn can find them. The reference belongs to
  // the spawned object, not to the caller.
  Cooldown& With(const std::string& fields) {
    RegisterToolsComponents();
    return *Spawn("Cooldown: {" + fields + "}").GetComponent<Cooldown>();
  }
};

TEST_F(CooldownTest, BlocksUntilRechargedAndAnnouncesItOnce) {
  // With no length given a cooldown takes one second, so both clocks should stand at one half
  // after 0.5 seconds. The tolerance allows for the length of a frame.
  for (const char* type : {"_rechargeType: PerFrame", "_rechargeType: PerPhysicsStep"}) {
    Cooldown& cooldown = With(type);
    int ready = 0;
    cooldown.Ready.Subscribe(nullptr, [&] { ++ready; });
    EXPECT_TRUE(cooldown.TryActivate());
    Wait(0.5);
    EXPECT_FALSE(cooldown.TryActivate());
    EXPECT_NEAR(cooldown.Readiness(), 0.5, 0.03);
    // At 1.5 seconds the recharge is well over, and Ready must not have been announced again
    // since.
    Wait(1);
    EXPECT_EQ(ready, 1);
  }
}

TEST_F(CooldownTest, RatiosScaleTheFirstLengthAndZeroNeverBlocks) {
  Cooldown& cooldown = With("_cooldownTime: 4, _needToWaitForFirstCooldown: true, _rechargeType: Manual");
  // With manual recharging the passing second changes nothing.
  Wait(1);
  cooldown.SetCooldownRatio(2);
  cooldown.SetCooldownRatio(0.25f);
  // The length starts from the first one, 4 * 0.25 = 1, while the current cooldown has gone
  // through both ratios: 4 * 2 * 0.25 = 2.
  EXPECT_EQ(cooldown.CooldownTime(), 1);
  EXPECT_EQ(cooldown.CurrentCooldown(), 2);
  cooldown.SetCooldownRatio(0);
  EXPECT_TRUE(cooldown.TryActivate() && cooldown.TryActivate());
  EXPECT_EQ(cooldown.Readiness(), 1);
}

class FastTweenTest : public support::EngineTest {
 protected:
  /// What a tween reports at four frames a second.
  template <class T>
  std::vector<T> Reports(T from, T to, float time, Ease ease = Ease::linear, bool ignoreTimeScale = true) {
    std::vector<T> values;
    auto& host = Make<Cooldown>();
    host.StartRoutine(FastTween::Tween(
        from, to, time, ignoreTimeScale, [&](T value) { values.push_back(value); }, ease));
    // Twenty frames make five seconds, longer than the longest tween here, which takes three.
    for (int frame = 0; frame < 20; ++frame) runtime.Step(0.25);
    // The callback writes into the local list, so the routine must not live on after this method
    // returns.
    host.StopAllRoutines();
    return values;
  }
};

TEST_F(FastTweenTest, ReportsFromTheFirstValueToExactlyTheLast) {
  EXPECT_THAT(Reports(0.0f, 8.0f, 1), ElementsAre(0, 2, 4, 6, 8));
  EXPECT_THAT(Reports(0.0f, 8.0f, 0), ElementsAre(8));
  // Three seconds are twelve frames, but whole numbers are reported just when they change, hence
  // four values.
  EXPECT_THAT(Reports(-1, 2, 3), ElementsAre(-1, 0, 1, 2));
  // With no time to run, a whole number reports nothing, where the float above still reports its
  // end.
  EXPECT_THAT(Reports(1, 2, 0), ElementsAre());
  // The end is 2^53 + 1, which a double cannot hold, so it has to be delivered without passing
  // through one.
  EXPECT_EQ(Reports<std::int64_t>(0, 9'007'199'254'740'993, 1).back(), 9'007'199'254'740'993);
}

TEST_F(FastTweenTest, OnlyFloatsOvershootAndAnEaseThatLeadsNowhereRunsLinear) {
  EXPECT_GT(std::ranges::max(Reports(0.0f, 1.0f, 1, Ease::easeOutBack)), 1);
  // The same ease that carries a float past its end must not take a vector's component beyond 1.
  for (const auto& point : Reports(engine::Vec3(0), engine::Vec3(1), 1, Ease::easeOutBack)) EXPECT_LE(point.x, 1);
  // Punch ends where it began and would miss the target, so the tween runs linear and warns once.
  EXPECT_THAT(Reports(0.0f, 2.0f, 0.5f, Ease::punch), ElementsAre(0, 1, 2));
  EXPECT_THAT(log.TakeWarnings(), SizeIs(1));
}

TEST_F(FastTweenTest, HeldTimeStopsOnlyTheTweensThatFollowIt) {
  // With the scale at 0 a tween that follows game time stays at its first value, while one that
  // ignores it reaches the end.
  engine::Time::SetScale(0);
  EXPECT_EQ(Reports(0.0f, 1.0f, 1, Ease::linear, false).back(), 0);
  EXPECT_EQ(Reports(0.0f, 1.0f, 1).back(), 1);
}

}  // namespace
}  // namespace tools
