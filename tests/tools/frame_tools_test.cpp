/*
 * Drives timers, the screen sleep setting and the update phases by stepping the test runtime, then
 * checks which callbacks ran and in what order. Game time, real time and time spent paused are
 * moved separately through the time scale, the waits and the wall clock, so each test can show
 * which of them a tool follows.
 */
#include "engine/input/input.h"
#include "sdk/desktop/desktop.h"
#include "support/engine_test.h"
#include "tools/platform/device_tools.h"
#include "tools/timing/timer.h"
#include "tools/timing/update_managers.h"

namespace tools {
namespace {

using testing::ElementsAre;

using FrameToolsTest = support::EngineTest;

TEST_F(FrameToolsTest, ATimerCountsWholeSecondsAndTimeInTheBackground) {
  std::vector<int> scaled, real;
  int completions = 0;
  const auto complete = [&] { ++completions; };
  // Nobody keeps the handles: the timers run to their end all the same.
  Timer::Start(
      3, [&](int left) { scaled.push_back(left); }, false, complete);
  Timer::Start(
      3, [&](int left) { real.push_back(left); }, true, complete);
  // At scale 0 the first timer stays at its opening 3 while the second, started with true, runs
  // down to 0.
  Time::SetScale(0);
  Wait(5);
  EXPECT_THAT(real, ElementsAre(3, 2, 1, 0));
  EXPECT_EQ(completions, 1);

  Time::SetScale(1);
  runtime.SetPaused(true);
  // The 10.5 seconds spent paused take ten whole seconds off in a single callback: 3 - 10 = -7.
  // Being below zero, that also completes the timer.
  Time::JumpWallClock(10.5);
  runtime.SetPaused(false);
  Wait(2);
  EXPECT_THAT(scaled, ElementsAre(3, -7));
  // A zero duration returns no handle but still calls complete, which makes the third completion
  // after the two timers above.
  EXPECT_FALSE(Timer::Start(0, {}, false, complete));
  EXPECT_EQ(completions, 3);
}

TEST_F(FrameToolsTest, ACallbackMayEndAnyTimerAndAnEndedOneIsLetGo) {
  const Ref<Timer> untouched = Timer::Start(5, {}, true, {}), disposed = Timer::Start(5, {}, true, {});
  int lastTicks = 0;
  Ref<Timer> last;
  // `last` is captured by reference because it is assigned after this lambda is made. At 0 the
  // callback disposes of its own timer, which must suppress the completion that would follow.
  const auto endBoth = [&](int left) {
    ++lastTicks;
    if (left > 0) return;
    disposed->Dispose();
    last->Dispose();
  };
  last = Timer::Start(1, endBoth, true, [] { ADD_FAILURE() << "disposed of before it completed"; });
  runtime.Step(1.5);
  EXPECT_EQ(untouched->RemainingTime, 4);
  EXPECT_FALSE(disposed) << "a disposed timer is let go after the frame";
  EXPECT_FALSE(last);
  Wait(3);
  EXPECT_EQ(lastTicks, 2);
  // 1.5 + 3 seconds hold four whole ones, so 5 - 4 = 1 is left.
  EXPECT_EQ(untouched->RemainingTime, 1);
}

TEST_F(FrameToolsTest, TheScreenMaySleepAfterAMinuteWithoutATouch) {
  // Take empties the recorded calls, so each use returns the settings made since the previous one.
  const auto settings = [] {
    std::vector<int> all;
    for (const auto& call : sdk::Desktop().calls.Take()) all.push_back(call.args.at(0).AsInt());
    return all;
  };
  Make<ScreenTimeoutManager>();
  const Ref<Object> duplicate = Make<ScreenTimeoutManager>().GetObject();
  Wait(61);
  EXPECT_FALSE(duplicate);
  engine::Input::QueuePointerPress({1, 1});
  engine::Input::QueuePointerRelease();
  Wait(59);
  // The manager's start forbids sleep, 60 idle seconds allow it and the press forbids it again.
  // The 59 seconds that follow are too short for another change.
  EXPECT_THAT(settings(), ElementsAre(sdk::kNeverSleep, sdk::kSystemSleepSetting, sdk::kNeverSleep));
  Wait(2);
  runtime.SetPaused(true);
  runtime.SetPaused(false);
  EXPECT_THAT(settings(), ElementsAre(sdk::kSystemSleepSetting, sdk::kNeverSleep));
}

TEST_F(FrameToolsTest, PhasesSurroundOrdinaryComponents) {
  struct Ordinary : Component {
    void OnFrame() override { trace += '-'; }
    std::string trace;
  };
  // The post-update manager is made first and the pre-update one last, so the expected order
  // cannot come from the order of creation. Cleanup then drops the pre-update listener, which
  // leaves the second frame without its "(".
  auto& after = Make<PostUpdateManager>();
  std::string& trace = Make<Ordinary>().trace;
  after.OnPostUpdate.Subscribe(nullptr, [&] { trace += ')'; });
  Make<UpdateManager>().OnPreUpdate.Subscribe(nullptr, [&] { trace += '('; });
  Step();
  UpdateManager::instance()->Cleanup();
  Step();
  EXPECT_EQ(trace, "(-)-)");
}

}  // namespace
}  // namespace tools
