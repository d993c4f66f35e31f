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
  const Timer onGameTime(
      3, [&](int left) { scaled.push_back(left); }, false, complete);
  const Timer onRealTime(
      3, [&](int left) { real.push_back(left); }, true, complete);
  Time::SetScale(0);
  Wait(5);
  EXPECT_THAT(real, ElementsAre(3, 2, 1, 0));
  EXPECT_EQ(completions, 1);

  Time::SetScale(1);
  runtime.SetPaused(true);
  Time::JumpWallClock(10.5);
  runtime.SetPaused(false);
  Wait(2);
  EXPECT_THAT(scaled, ElementsAre(3, -7));
  const Timer empty(0, {}, false, complete);
  EXPECT_EQ(completions, 3);
}

TEST_F(FrameToolsTest, ACallbackMayEndAnyTimer) {
  Timer untouched(5, {}, true, {}), disposed(5, {}, true, {});
  std::unique_ptr<Timer> last;
  const auto endBoth = [&](int left) {
    if (left > 0) return;
    disposed.Dispose();
    last.reset();
  };
  last = std::make_unique<Timer>(1, endBoth, true, nullptr);
  runtime.Step(1.5);
  EXPECT_EQ(untouched.RemainingTime, 4);
  EXPECT_EQ(disposed.RemainingTime, 5);
}

TEST_F(FrameToolsTest, TheScreenMaySleepAfterAMinuteWithoutATouch) {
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
