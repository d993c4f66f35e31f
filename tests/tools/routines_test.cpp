/*
 * Runs coroutines, promises, scene loads, web requests and calls by name, moving the frame loop by
 * hand between checks. The runtime advances coroutines started on a component, while a bare
 * yielder moves when ProcessCoroutines is called. A result becomes readable some frames after the
 * work was started, so the number of steps between two checks is part of what is tested. Failures
 * are expected as stored exceptions, rejected promises, null results or log entries, depending on
 * the helper.
 */
#include "engine/scene/scenes.h"
#include "support/engine_test.h"
#include "support/test_server.h"
#include "tools/components.h"
#include "tools/routines/promise_utils.h"
#include "tools/routines/waits.h"
#include "tools/routines/www_util.h"
#include "tools/scenes/object_extensions.h"
#include "tools/scenes/scene_util.h"

namespace tools {
namespace {

using engine::Scenes;
using testing::ElementsAre;
using testing::HasSubstr;

using RoutinesTest = support::EngineTest;

// Acts first and waits afterwards, once per step, without an end of its own; it has to be stopped
// from outside. The action is taken by value so that it lives as long as the coroutine.
Routine Repeat(std::function<void()> action) {
  for (;; co_await engine::NextFrame()) action();
}

// The value is yielded before the optional failure, so a failing run has already produced one that
// must not be delivered.
Routine WaitThenGive(SharedInstruction wait, int value, bool fails = false) {
  co_await Yield(wait);
  co_await Yield(value);
  if (fails) throw engine::Error("broke");
}

TEST_F(RoutinesTest, AnInstructionWaitsOnAnotherPausesItAndDeliversItsLastValue) {
  auto& host = Make<BriskBehaviour>();
  const auto wait = std::make_shared<WaitForFrameCount>(3);
  const auto routine = host.StartBriskCoroutine<int>(WaitThenGive(wait, 7));
  std::vector<int> values;
  routine->GotValue.Subscribe(nullptr, [&](int value) { values.push_back(value); });

  Step(2);
  // Pausing the routine also pauses the instruction it waits on, and the ten steps that follow do
  // not bring it nearer its end. After the resume, two more steps are still too few and another
  // two finish it.
  routine->Pause();
  EXPECT_EQ(wait->State(), YieldStateType::Paused);
  Step(10);
  routine->Resume();
  Step(2);
  EXPECT_FALSE(wait->IsOver());
  Step(2);
  EXPECT_EQ(routine->State(), YieldStateType::Finished);
  // Starting a finished instruction again does nothing, so the value 7 is delivered a single time.
  routine->Start();
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_THAT(values, ElementsAre(7));

  std::shared_ptr<BriskCoroutine<float>> ofAnotherType;
  // The routine yields an int where a float is expected. It still runs to its end, but the value
  // is not converted and stays 0.
  QuillExtentions::StartBriskCoroutine(host, WaitThenGive(std::make_shared<WaitForTime>(0.5f), 7), ofAnotherType);
  Wait(0.4);
  EXPECT_FALSE(ofAnotherType->IsOver());
  Wait(0.2);
  EXPECT_EQ(ofAnotherType->State(), YieldStateType::Finished);
  EXPECT_EQ(ofAnotherType->Value(), 0);
  EXPECT_THROW(WaitForTime(-1), engine::Error);
}

TEST_F(RoutinesTest, AFailedInstructionKeepsItsErrorAndDeliversNoValue) {
  QKCoroutineYielder yielder;
  const auto routine =
      yielder.StartCoroutine<int>(WaitThenGive(std::make_shared<WaitForFrame>(), 7, true), [](int) { ADD_FAILURE(); });
  int failures = 0;
  routine->CaughtException.Subscribe(nullptr, [&] { ++failures; });
  // Six passes are more than the routine needs, and the failure is still reported once. The error
  // is not logged at that point; reading Value does that and throws as well.
  for (int i = 0; i < 6; ++i) yielder.ProcessCoroutines();

  EXPECT_EQ(failures, 1);
  EXPECT_THAT(log.TakeErrors(), ElementsAre());
  EXPECT_THROW(routine->Value(), engine::Error);
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("QKYieldInstruction<int>: Tried accessing value")));
}

TEST_F(RoutinesTest, TheYielderStepsEachOnceWhateverTheyDoToEachOther) {
  QKCoroutineYielder yielder;
  std::string trace;
  SharedInstruction a, b, c;
  a = yielder.StartCoroutine(Repeat([&] { trace += 'a'; }));
  b = yielder.StartCoroutine(Repeat([&] {
    trace += 'b';
    // The routines interfere with each other in the middle of a pass: `b` stops `a` and pauses and
    // resumes itself. That must neither skip a neighbour nor put `b` on the list twice.
    a->Stop();
    b->Pause();
    b->Resume();
  }));
  c = yielder.StartCoroutine(Repeat([&] {
    trace += 'c';
    // This empties the outside handle to the routine that is running right now, so its state has
    // to survive until the step is over.
    std::exchange(c, nullptr)->Stop();
    yielder.StartCoroutine(Repeat([&] { trace += 'd'; }));
  }));
  yielder.ProcessCoroutines();
  EXPECT_EQ(std::exchange(trace, ""), "abcd");
  yielder.ProcessCoroutines();
  // In the second pass `a` and `c` are gone, and `b` and the newly started routine each run once.
  EXPECT_EQ(trace, "bd");
}

TEST_F(RoutinesTest, PromisesWaitOnRealTimeAndReportTimeOutsAndErrors) {
  using namespace PromiseUtils;
  // With game time frozen, the waits below can end just by real time or by frames.
  Time::SetScale(0);
  const auto never = [] { return false; };
  const auto oneFrame = WaitForEndOfFrame(-3), threeFrames = WaitForEndOfFrame(3), twoSeconds = WaitFor(2);
  const auto loud = WaitForCondition(never, 1, true), quiet = WaitForCondition(never, 1, false);
  // The condition dereferences an empty Ref after the first frame. The exception must reject the
  // promise instead of escaping from the frame loop.
  const auto broken = WaitForCondition([] { return Time::Frame() > 1 && Ref<Object>()->IsActive(); }, 1, false);
  EXPECT_TRUE(WaitForCondition([] { return true; }, 1, true).IsResolved());
  EXPECT_THROW(WaitForCondition(never, 0, true), engine::Error);
  // The listener is installed twice, yet the one timeout handed over through Done must be logged
  // once.
  ListenToUnhandledPromiseExceptions();
  ListenToUnhandledPromiseExceptions();
  loud.Done();

  Step(2);
  EXPECT_TRUE(oneFrame.IsResolved() && threeFrames.IsPending() && broken.IsRejected());
  Wait(1.5);
  // Both conditions have passed their limit of 1 second by now. The one started with false stays
  // pending and logs nothing.
  EXPECT_TRUE(threeFrames.IsResolved() && quiet.IsPending() && twoSeconds.IsPending());
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("InternalWaitForCondition Timed out\nStacktrace: TestBody")));
  Wait(0.5);
  EXPECT_TRUE(twoSeconds.IsResolved());
}

TEST_F(RoutinesTest, ScenesLoadOnceAndUnload) {
  RegisterToolsComponents();
  // The loader refers to scene 1 by build index, so "Second" has to be the second scene added.
  const int first = AddScene("First", "children: [{name: Loader, LoadSceneAdditiveIfNotLoaded: {_sceneToLoad: 1}}]");
  const int second = AddScene("Second", "children: [{name: Two}]");
  const int third = AddScene("Third", "children: [{name: Three}]");
  const auto active = SceneUtil::WaitForActiveScene(first, 1);
  // Asking again while the load is under way also reports success, and the scene must still be
  // loaded just once.
  EXPECT_TRUE(SceneUtil::TryLoadSceneSingle(first, true) && SceneUtil::TryLoadSceneSingle(first, true));
  Step(3);
  EXPECT_TRUE(active.IsResolved());
  EXPECT_EQ(Scenes::Active(), first);
  // The loader component has already brought in the second scene, so there is nothing left to
  // load, and the call after it resolves without a step.
  EXPECT_FALSE(SceneUtil::TryLoadSceneAdditive(second, false));
  EXPECT_TRUE(SceneUtil::EnsureScenesLoadAdditive({first, second}).IsResolved());

  std::vector<int> seen;
  // The third scene is named twice but loaded once, and the action runs when all requested scenes
  // are present.
  SceneUtil::EnsureScenesLoadAdditiveBeforeAction([&] { seen = Scenes::Loaded(); }, {third, third});
  Step(2);
  EXPECT_THAT(seen, ElementsAre(first, second, third));

  // The list names the scenes to keep. The routine runs on the helper object, which is not lost
  // with the scenes being unloaded.
  QKQuillHelper::HelperObject().StartRoutine(SceneUtil::UnloadAllScenes({second}));
  Step(3);
  EXPECT_THAT(SceneUtil::GetActiveScenesInHierarchy(), ElementsAre(second));
}

TEST_F(RoutinesTest, ASceneThatFailsToLoadCanBeTriedAgain) {
  Scenes::SetBuildList({"Missing"});
  SceneUtil::TryLoadSceneAdditive(0, false);
  Wait(4);
  EXPECT_TRUE(SceneUtil::IsSceneLoading(0));
  Wait(2);
  // The failed load gives up between 4 and 6 seconds after the call. If its mark stayed set, the
  // scene would count as loading for good.
  EXPECT_FALSE(SceneUtil::IsSceneLoading(0));
  EXPECT_EQ(log.TakeErrors().size(), 1u);
}

struct Score {
  static void Describe(Schema<Score>& schema) { schema.Field("points", &Score::points).Field("lives", &Score::lives); }
  int points = 0;
  int lives = 3;
};

TEST_F(RoutinesTest, WebDataIsReadAndEveryFailureResolvesWithNull) {
  support::TestServer server;
  // The answer is set before the request starts, and frames are stepped after the wait for HTTP,
  // because Result is read right away.
  const auto load = [&](std::string body, int status, std::shared_ptr<Score> target = {}) {
    server.Answer(std::move(body), status);
    const auto promise = WWWUtil::LoadData<Score>(server.Url(), 0, target);
    engine::Http().WaitForYoungRequests(10);
    Step(2);
    return promise.Result();
  };
  const auto mine = std::make_shared<Score>(Score{1, 9});
  EXPECT_EQ(load(R"({"points":5})", 200)->points, 5);
  EXPECT_EQ(load(R"({"points":6})", 200, mine), mine);
  // Data is read into the given object, and fields absent from the JSON keep their values: points
  // becomes 6 while lives stays 9.
  EXPECT_EQ(std::pair(mine->points, mine->lives), std::pair(6, 9));
  EXPECT_FALSE(load("", 200));
  EXPECT_FALSE(load("{oops", 200, mine));
  EXPECT_FALSE(load("{}", 500));
  // Broken JSON and status 500 are logged, whereas the empty body gives null without an error. A
  // timeout is reported below as information.
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("{oops"), HasSubstr("Received error on " + server.Url())));

  server.Hang();
  const auto slow = WWWUtil::LoadData<Score>(server.Url(), 1);
  Wait(1.1);
  EXPECT_FALSE(slow.Result());
  EXPECT_THAT(log.TakeInfos(), testing::Contains("Timeout retrieving " + server.Url() + "."));
}

struct Metronome : BriskBehavior {
  // Registering the method under a name is what allows Invoke to find it from a string.
  static void Describe(Schema<Metronome>& schema) { schema.Handler("Beat", &Metronome::Beat); }
  void Beat() { ++beats; }
  int beats = 0;
};

TEST_F(RoutinesTest, HandlersAreCalledByNameUntilCancelled) {
  auto& metronome = Make<Metronome>();
  auto& other = Make<Metronome>();
  other.Invoke("Beat", 3);
  QuillExtentions::InvokeMethodRepeating(metronome, "Beat", 1, 0.5f);
  Wait(2.1);
  QuillExtentions::CancelMethodRepeating(metronome, "Beat");
  Wait(5);
  // Beats fall at 1, 1.5 and 2 seconds, so three fit into 2.1. Cancelling stops this metronome
  // alone; the other still gets its single beat at 3 seconds.
  EXPECT_EQ(metronome.beats, 3);
  EXPECT_EQ(other.beats, 1);
  EXPECT_THROW(other.Invoke("Rest", 1), engine::Error);
}

}  // namespace
}  // namespace tools
