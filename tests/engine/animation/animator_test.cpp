/*
 * Plays one small set of animations through the two players, Animator with its states and
 * ClipPlayer with bare clips. Gunner records the events that clips fire and takes a value from a
 * curve, while Doorman records entering and leaving a state. Each test spawns a body, moves time
 * on with Step or Wait, then compares the shots, the pose and the state.
 */
#include "engine/animation/animator.h"

#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Gunner : public Component {
 public:
  static void Describe(Schema<Gunner>& schema) { schema.Field("heat", &Gunner::heat).Handler("Bang", &Gunner::Bang); }
  void Bang(int index) { shots.push_back(index); }

  std::vector<int> shots;
  float heat = 0;
};

class Doorman : public StateBehaviour {
 public:
  void OnStateEnter(Animator&) override { trail += "in "; }
  void OnStateExit(Animator&) override { trail += "out "; }

  std::string trail;
};

class Animation : public support::EngineTest {
 protected:
  Animation() {
    Register<Gunner, Doorman>();
    // Event and curve times are in seconds of the clip. The sway clip also moves an object called
    // Missing that the body does not have, so the tests show that an absent target does no harm.
    AddAnimations("gun", R"yaml(
      parameters: {mood: Int, poke: Trigger}
      clips:
        shot: {length: 2, events: {0: Bang(0), 1: Bang(1)}, Gun.position.z: {0: 0, 2: -4}, .Gunner.heat: {0: 0, 2: 10}}
        sway: {length: 1, loop: true, events: {.5: Bang(9)}, Gun.position: {0: [1, 0, 0]}, Missing.scale: {0: 2}}
      states: {Rest: , Shoot: shot, Sway: {clip: sway, behaviours: {Doorman: }}}
      transitions:
        - {from: Rest, to: Sway, when: [poke, mood == 2]}
        - {from: Sway, to: Rest, after: 2}
    )yaml");
  }
  // Spawns a fresh body with the wanted player and remembers it for the helpers below, so call
  // this before TakeShots or Gun.
  template <class T>
  T& Body() {
    body = Spawn(fmt::format("{{{}: {{animations: gun}}, Gunner: , children: [{{name: Gun, position: [0, 1, 0]}}]}}",
                             TypeName<T>()));
    return *body->GetComponent<T>();
  }
  // Empties the record as it reads it, so each call gives just the shots since the last one.
  std::vector<int> TakeShots() { return std::exchange(body->GetComponent<Gunner>()->shots, {}); }
  Vec3 Gun() { return body->Find("Gun")->LocalPosition(); }

  Ref<Object> body;
};

// The time given to Play is a share of the clip: 0.75 of 2 seconds is 1.5, which passes the event
// at 1 and puts z at -3 and heat at 7.5. Asking for the same time again fires nothing, and going
// back to 0 fires the first event anew.
TEST_F(Animation, ATimeSetByHandFiresTheEventsItPassesOnce) {
  Animator& animator = Body<Animator>();
  const auto show = [&](float time) {
    animator.Play("Shoot", Animator::kAnyLayer, time);
    Step();
    return TakeShots();
  };
  EXPECT_THAT(show(0), ElementsAre(0));
  EXPECT_THAT(show(0), IsEmpty());
  EXPECT_THAT(show(0.75f), ElementsAre(1));
  EXPECT_EQ(Gun(), Vec3(0, 1, -3));
  EXPECT_FLOAT_EQ(body->GetComponent<Gunner>()->heat, 7.5f);
  EXPECT_THAT(show(3), IsEmpty());
  EXPECT_THAT(show(0), ElementsAre(0));
}

// The trigger stays set while mood is still wrong, and is spent when both conditions hold.
TEST_F(Animation, TransitionsWaitForEveryConditionAndReturnToTheRestPose) {
  Animator& animator = Body<Animator>();
  animator.SetTrigger("poke");
  Step();
  EXPECT_EQ(animator.CurrentState(), "Rest");
  animator.SetInteger(NameHash("mood"), 2);
  Step();
  // The curve's position is added to the rest position: [1, 0, 0] on [0, 1, 0].
  EXPECT_EQ(Gun(), Vec3(1, 1, 0));
  Wait(3);
  EXPECT_EQ(animator.CurrentState(), "Rest") << "the trigger was used up";
  EXPECT_EQ(Gun(), Vec3(0, 1, 0));
  // Sway lasts 2 seconds and its clip loops each second, so the event at .5 fires at 0.5 and at
  // 1.5.
  EXPECT_THAT(TakeShots(), ElementsAre(9, 9));
  EXPECT_EQ(body->GetComponent<Doorman>()->trail, "in out ");
}

TEST_F(Animation, AClipPlaysToItsEndInEitherDirection) {
  ClipPlayer& player = Body<ClipPlayer>();
  // At speed 2 the clip of 2 seconds is over after 1, and the gun keeps the final pose.
  player.Play("shot", 2);
  Wait(1.1);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(Gun().z, -4);
  // Backwards play has to start from the end; one second back from 2 leaves z halfway, and no
  // shots are added.
  player.Play("shot", -1, player.ClipLength("shot"));
  Wait(1);
  EXPECT_NEAR(Gun().z, -2, 0.01f);
  EXPECT_THAT(TakeShots(), ElementsAre(0, 1));
}

}  // namespace
}  // namespace engine
