/*
 * Checks how objects, components, routines, events, tweens, scenes and pointer input behave from
 * frame to frame, and then promises, easing curves and dates on their own. Witness writes its
 * callbacks into a shared journal, and the tests advance frames and compare the journal with the
 * expected order. The journal is global, so the LifeCycle fixture empties it before each of its
 * tests. Step and Wait move the clock, and the tests depend on what happens between two such
 * calls.
 */
#include "engine/assets/templates.h"
#include "engine/input/input.h"
#include "engine/routines/promise.h"
#include "engine/scene/scenes.h"
#include "engine/tweens/curve.h"
#include "engine/tweens/tween.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::vector<std::string> journal;

// Hands out the journal and leaves it empty, so that each call tells only what happened since the
// last.
std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

// A component that records its life in the journal and offers routines that count, wait and fail.
class Witness : public Component {
 public:
  // Never ends by itself. It writes before it waits, so the first number appears when the routine
  // starts, and it waits through a second routine, which covers routines that await each other.
  Routine Count(float seconds, Clock clock) {
    for (int i = 0;; ++i) {
      journal.push_back(std::to_string(i));
      co_await Pause(seconds, clock);
    }
  }
  Routine Pause(float seconds, Clock clock) { co_await Seconds(seconds, clock); }
  Routine Fail() {
    co_await NextFrame();
    throw Error("boom");
  }
  Routine AwaitFailure() {
    // The error thrown in Fail comes out of this co_await and ends the routine, so the line after
    // it never runs.
    co_await Fail();
    journal.push_back("unreachable");
  }

  std::function<void()> everyFrame;

 private:
  void Note(const char* what) { journal.push_back(GetObject().Name() + " " + what); }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override {
    if (everyFrame) everyFrame();
  }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
};

class LifeCycle : public support::EngineTest {
 protected:
  LifeCycle() {
    // Comes before any spawn, because the scene texts refer to the component by its name.
    Register<Witness>();
    journal.clear();
  }
  // Makes a witness and takes it past its first frame. The journal is then cleared, so that a test
  // sees only what it causes itself.
  Witness& Started() {
    Witness& witness = Make<Witness>();
    Step();
    journal.clear();
    return witness;
  }
};

TEST_F(LifeCycle, CallbacksComeInOrderAndWaitWhileInactive) {
  Object& a = Spawn("{name: a, Witness: , children: [{name: b, Witness: }, {name: c, active: false, Witness: }]}");
  // The whole tree is created before any of it is enabled, parents first. The inactive c gets no
  // callback at all.
  EXPECT_THAT(TakeJournal(), ElementsAre("a create", "b create", "a enable", "b enable"));
  Step(2);
  EXPECT_THAT(TakeJournal(), ElementsAre("a first", "b first"));

  const Ref<Object> b = a.Find("b");
  a.Destroy();
  // A second Destroy in the same frame changes nothing: the journal below holds one disable and
  // one destroy for each object.
  a.Destroy();
  EXPECT_TRUE(b && b->IsActive()) << "usable until the end of the frame";
  Step();
  EXPECT_THAT(TakeJournal(), ElementsAre("a disable", "b disable", "a destroy", "b destroy"));
  EXPECT_FALSE(b);
  EXPECT_THROW(b->Name(), Error);
}

TEST_F(LifeCycle, AFaultIsLoggedWithItsPlaceAndTheFrameGoesOn) {
  int frames = 0;
  // Using an empty reference throws, so this component fails in its OnFrame while the other one
  // must still get its frame.
  Make<Witness>("Broken").everyFrame = [] { Ref<Object>()->Name(); };
  Witness& sound = Make<Witness>();
  sound.everyFrame = [&] { ++frames; };
  sound.StartRoutine(sound.AwaitFailure());
  Step();
  EXPECT_EQ(frames, 1);
  // The fault in OnFrame is logged with component, object and callback. The error of the routine
  // is logged as well, after passing through the routine that awaited it.
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Witness on Broken, in OnFrame"), HasSubstr("boom")));
  EXPECT_THAT(journal, testing::Not(testing::Contains("unreachable")));
}

TEST_F(LifeCycle, SwitchingOffAndOnWithinAFrameStillUpdatesOnce) {
  int frames = 0;
  Witness& witness = Started();
  witness.everyFrame = [&] { ++frames; };
  witness.GetObject().SetActive(false);
  witness.GetObject().SetActive(true);
  Step();
  witness.SetEnabled(false);
  Step(3);
  witness.SetEnabled(true);
  Step();
  // One frame after the quick switch off and on, none during the three steps while disabled, and
  // one after enabling.
  EXPECT_EQ(frames, 2);
}

TEST_F(LifeCycle, ReparentingKeepsWhatItIsAskedToAndEscapesADoomedParent) {
  Object& from = Spawn("{position: [1, 0, 0], children: [{name: x, position: [0, 0, 2]}]}");
  Object& to = Spawn("{position: [0, 5, 0], rotation: [0, 90, 0], scale: 2}");
  const Ref<Object> x = from.Find("x");
  from.Destroy();
  // The old parent is already due to be destroyed at the end of the frame. Moving the child out
  // before then must save it.
  x->SetParent(to);
  Step();
  // The world position (1, 0, 2), the direction and the scale stay as they were, although the new
  // parent is moved, turned and scaled by 2.
  EXPECT_LT(glm::distance(x->Position(), Vec3(1, 0, 2)), 1e-4f);
  EXPECT_LT(glm::distance(x->Forward(), kForward), 1e-4f);
  EXPECT_EQ(x->WorldScale(), Vec3(1));
  to.SetLocalPosition({0, 6, 0});
  // The parent rises from 5 to 6, so the child rises from 0 to 1.
  EXPECT_NEAR(x->Position().y, 1, 1e-4f);
  // The object x is now a child of this one, so the reverse would close a circle and is refused.
  EXPECT_THROW(to.SetParent(x), Error);
}

TEST_F(LifeCycle, RoutinesFollowTheirClockAndEndWithTheObjectOnly) {
  Witness& witness = Started();
  // The game clock stands still from here, so the routine on it stays at its first number.
  Time::SetScale(0);
  witness.StartRoutine(witness.Count(0.5f, Clock::Game));
  const RoutineHandle real = witness.StartRoutine(witness.Count(0.5f, Clock::Real));
  EXPECT_THAT(TakeJournal(), ElementsAre("0", "0")) << "the first step runs at once";

  witness.SetEnabled(false);
  journal.clear();
  Wait(1);
  // The pauses of half a second end twice within one second of real time. Disabling the component
  // does not stop its routines.
  EXPECT_THAT(TakeJournal(), ElementsAre("1", "2"));

  bool called = false;
  witness.CallAfter(
      0.1f, [&] { called = true; }, Clock::Real);
  // Deactivating the object ends its routines for good, and activating it again in the same frame
  // does not bring them back.
  witness.GetObject().SetActive(false);
  witness.GetObject().SetActive(true);
  Wait(1);
  EXPECT_THAT(TakeJournal(), IsEmpty());
  EXPECT_FALSE(real.IsRunning());
  EXPECT_TRUE(called) << "delayed calls outlast deactivation";
}

TEST_F(LifeCycle, ListenersEndWithTheirOwnerAndMayLeaveDuringARaise) {
  Event<int> event;
  Tracked first, second;
  auto third = std::make_unique<Tracked>();
  std::string heard;
  event.Subscribe(&first, [&](int) {
    heard += "1";
    // Three changes during one raise: a listener that leaves is no longer called, one added now
    // waits for the next raise, and one that is destroyed drops out. Only "1" is therefore heard.
    event.Unsubscribe(&second);
    event.Subscribe(&second, [&](int) { heard += "n"; });
    third.reset();
  });
  event.Subscribe(&second, [&](int) { heard += "2"; });
  event.Subscribe(third.get(), [&](int) { heard += "3"; });
  event.Raise(0);
  EXPECT_EQ(heard, "1");
}

TEST_F(LifeCycle, TweensDelayEndExactlyAndStopFromTheirOwnCallback) {
  Object& object = Object::Create("Mover");
  bool done = false;
  TweenLocalPosition(object, {3, 0, 0}, 0.5f).With(Ease::easeOutBack).After(0.5f).Then([&] { done = true; });
  Wait(0.4);
  // At 0.4 seconds the delay of 0.5 is not over, so nothing has moved.
  EXPECT_EQ(object.LocalPosition().x, 0);
  Wait(0.7);
  // This easing overshoots its goal on the way, but the end must be exactly 3, with no tolerance.
  EXPECT_EQ(object.LocalPosition().x, 3);
  EXPECT_TRUE(done);

  float value = 0;
  TweenValue(object, 0.0f, 10.0f, 1, [&](float now) { value = now; }).Looping(LoopType::pingPong);
  Wait(1.25);
  // Out in one second and back in the next: at 1.25 a quarter of the way back is done, 10 - 2.5 =
  // 7.5.
  EXPECT_NEAR(value, 7.5f, 0.01f);
  // A tween of length 0 would complete in its first update. Its own callback stops it there, so
  // the completion must not follow. The endless tween on the same object stops with it.
  Tween::Start(object, 0, [&](float) { StopTweens(object); }).Then([] { FAIL() << "a stopped tween completed"; });
  Step();
  EXPECT_FALSE(IsTweening(object));
}

TEST_F(LifeCycle, ASingleLoadSparesOnlyKeptObjects) {
  const int first = AddScene("first", "children: [{name: Kept, Witness: }, {name: Prop, Witness: }]");
  const int second = AddScene("second", "children: [{name: Extra}]");
  runtime.LoadFirstScene();
  const Ref<Object> kept = FindObject("Kept"), prop = FindObject("Prop");
  kept->KeepAcrossScenes();
  Scenes::Load(second, LoadMode::Additive);
  Step();
  EXPECT_THAT(Scenes::Loaded(), ElementsAre(first, second));
  // An additive load does not change which scene is active.
  EXPECT_EQ(Scenes::Active(), first);

  Scenes::Load(first);
  Step();
  EXPECT_TRUE(kept);
  EXPECT_FALSE(prop);
  EXPECT_FALSE(FindObject("Extra"));
  // The kept object's witness and the two that the scene brings when it is loaded again.
  EXPECT_EQ(FindComponents<Witness>().size(), 3u);
  EXPECT_EQ(FindComponent<Witness>()->GetObject().Name(), "Kept");
}

TEST_F(LifeCycle, ATapWithinOneFrameIsSeenAsAPressAndThenARelease) {
  Input::QueuePointerPress({10, 20});
  Input::QueuePointerRelease();
  Input::QueuePointerMove({500, 500});
  // Press and release were queued together but must be seen in separate frames, or a quick tap
  // would be missed. What is queued after the release waits too, so the move to (500, 500) does
  // not show in the position at the end.
  Step();
  EXPECT_TRUE(Input::PointerPressed() && Input::PointerHeld());
  Step();
  EXPECT_TRUE(Input::PointerReleased() && !Input::PointerHeld());
  EXPECT_EQ(Input::PointerPosition(), Vec2(10, 20));
}

TEST(Promise, AFailureSkipsToTheNextCatch) {
  const Promise<int> promise;
  std::string trail;
  promise.Then([&](int value) { trail += std::to_string(value); })
      .Then([] { throw Error("bad"); })
      .Then([&] { trail += "skipped"; })
      .Catch([&](const std::string& error) { trail += error; });
  // The 7 is written, the next step throws, the one after it is skipped, and the catch adds "bad".
  promise.Resolve(7);
  // A promise settles once, so the second value is ignored.
  promise.Resolve(8);
  EXPECT_EQ(trail, "7bad");
}

TEST(Ease, MatchesKnownPointsAndEnds) {
  // Times beyond 1 are not cut off: easeInQuad at 1.5 gives 1.5 * 1.5 = 2.25.
  const std::tuple<Ease, float, float> points[] = {
      {Ease::easeInQuad, 1.5f, 2.25f},        {Ease::easeInBack, 0.5f, -0.0877f},
      {Ease::easeOutBack, 0.5f, 1.0877f},     {Ease::easeOutBounce, 0.5f, 0.765625f},
      {Ease::easeOutBounce, 0.8f, 0.94f},     {Ease::easeOutElastic, 0.5f, 1.015625f},
      {Ease::easeInOutElastic, 0.5f, 0.5f},   {Ease::spring, 0.5f, 1.051f},
      {Ease::easeInOutCubic, 0.75f, 0.9375f}, {Ease::punch, 0.1f, 0.433f}};
  for (const auto& [ease, t, expected] : points) EXPECT_NEAR(Eased(ease, t), expected, 1e-3f) << EnumName(ease);
  // The cast walks through the easings declared before punch, which are required to start at 0 and
  // end at 1.
  for (int ease = 0; ease < static_cast<int>(Ease::punch); ++ease) {
    EXPECT_NEAR(Eased(static_cast<Ease>(ease), 0), 0, 1e-3f) << ease;
    EXPECT_NEAR(Eased(static_cast<Ease>(ease), 1), 1, 1e-3f) << ease;
  }
  // Two keys without tangents make a straight line: 4 / 2 * 0.5 = 1.
  EXPECT_FLOAT_EQ(Curve({{0, 0}, {2, 4}}).Evaluate(0.5f), 1);
  // Between two equal keys the curve stays flat. A spline through all four points would bulge
  // above 1 here.
  EXPECT_FLOAT_EQ(Curve({{0, 0}, {1, 1}, {2, 1}, {3, 0}}).Evaluate(1.5f), 1);
}

TEST(DateTime, SpansTheWholeCalendar) {
  EXPECT_EQ(ToValue(DateTime()).AsString(), "0001-01-01T00:00:00.000Z");
  // The fourth decimal is cut off, not rounded, so .1239 becomes .123.
  EXPECT_EQ(ToValue(*DateTime::Parse("2024-02-29T10:20:30.1239Z")).AsString(), "2024-02-29T10:20:30.123Z");
  EXPECT_EQ(DateTime(2040, 1, 1).UnixSeconds(), 2208988800.0);
  // A date past the calendar's end stops in its last year instead of overflowing.
  EXPECT_EQ(DateTime(2030, 1, 1).AddSeconds(1e300).Split().year, 9999);
  for (const char* bad : {"", "2023-02-29", "2030-01-01T25:00:00", "soon"}) EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

}  // namespace
}  // namespace engine
