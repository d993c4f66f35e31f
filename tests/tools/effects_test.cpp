/*
 * Exercises the animation, particle, text and sound helpers by spawning them from short YAML and
 * stepping the simulated clock. The expected numbers are mostly worked out from the durations and
 * amplitudes in that YAML, compared with a small tolerance because time moves in frames of 1/60 s.
 * Several tests set the time scale to 0 to show that an effect runs on real time. Others hold on
 * to an item across uses to show whether it is pooled or destroyed.
 */
#include "engine/canvas/canvas_queries.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "support/engine_test.h"
#include "tools/animation/animator_util.h"
#include "tools/animation/motion.h"
#include "tools/components.h"
#include "tools/effects/flying_burst.h"
#include "tools/effects/particle_tools.h"
#include "tools/effects/sound_manager.h"

namespace tools {
namespace {

using namespace BriskTechArt::AtoB;
using engine::FindComponent;
using engine::FindComponents;

MATCHER_P(IsAt, place, "") { return glm::distance(arg, place) < 0.01f; }

class EffectsTest : public support::EngineTest {
 protected:
  EffectsTest() { RegisterToolsComponents(); }

  // Wraps the fields in the component's registered name, so the class must be known to the engine;
  // empty fields leave its defaults.
  template <class T>
  T& SpawnWith(const std::string& fields) {
    return *Spawn(engine::TypeName<T>() + ": {" + fields + "}").template GetComponent<T>();
  }

  // Serves both burst controllers, which take the same fields. Coins and Gems are the names a
  // burst asks for; the body objects themselves are called Coin and Gem after their templates.
  template <class Controller>
  Controller& SpawnBursts() {
    AddTemplate(
        "Fx/Item",
        "{AtoBItem: {RotationOffset: Spin, BodyHolder: Holder}, children: [{name: Spin, children: [{name: Holder}]}]}");
    for (const char* body : {"Fx/Coin", "Fx/Gem"}) AddTemplate(body, "scale: 1");
    return SpawnWith<Controller>(R"(_itemBasePrefab: "res:Fx/Item",
        _bodies: {Bodies: [{Name: Coins, Body: "res:Fx/Coin"}, {Name: Gems, Body: "res:Fx/Gem"}]})");
  }

  // Runs from (0, 0, 0) to (8, 0, 0), with control points four units above both ends. Halfway it
  // is at ((0 + 0 + 24 + 8) / 8, (0 + 12 + 12 + 0) / 8) = (4, 3), which the burst test relies on.
  const BezierSegment path{{0, 0, 0}, {0, 4, 0}, {8, 0, 0}, {8, 4, 0}};
};

TEST_F(EffectsTest, AnimatorParametersAreSetOnlyAsTheirOwnKindAndStatesCallBack) {
  using namespace AnimatorExtensions;
  using enum AnimatorConsts::AnimatorParameterName;
  AddAnimations("door", R"(
parameters: {ShowChests: Trigger, Hide: Bool}
states: {Shut: ~, Open: {behaviours: {AnimatorStateTriggerBehaviour: {_stateName: open}}}}
transitions: [{to: Open, when: [ShowChests]}, {to: Shut, when: [Hide]}])");
  auto& animator = SpawnWith<engine::Animator>("animations: door");
  std::string trace;
  const AnimatorStateTriggerData open{"open", [&] { trace += '+'; }, [&] { trace += '-'; }};
  // Two controllers listen to the same state, so entering it adds two pluses. The first is
  // disposed before the state is left, so a single minus follows.
  AnimatorTriggersController first(animator, {open}), second(animator, {open});
  // A state name may appear just once in one controller.
  EXPECT_THROW(AnimatorTriggersController(animator, {open, open}), engine::Error);

  EXPECT_TRUE(TrySetTrigger(animator, ShowRewardedChests));
  // All three are refused without an error: a trigger set as a float, a parameter this animator
  // lacks, and a missing animator.
  EXPECT_FALSE(TrySetFloat(animator, ShowChests, 0) || TrySetTrigger(animator, Jump) || TrySetBool({}, Hide, true));
  Step(2);
  first.Dispose();
  EXPECT_TRUE(TrySetBool(animator, engine::NameHash("Hide"), true));
  Step(2);
  EXPECT_EQ(trace, "++-");
  animator.SetEnabled(false);
  // A disabled animator refuses even a parameter it has.
  EXPECT_FALSE(TryResetTrigger(animator, ShowChests));
}

// Three seconds of clip at speed 2 take 1.5 s. Played backwards from x = 3, it has come to 3 - 2 *
// 1 = 1 after one second, and the callback waits for the end.
TEST_F(EffectsTest, AClipPlaysBackwardsAndCallsBack) {
  AddAnimations("slide", "clips: {out: {length: 3, .position.x: {0: 0, 3: 3}}}");
  auto& player = SpawnWith<engine::ClipPlayer>("animations: slide");
  bool done = false;
  player.StartRoutine(AnimationUtil::Play(player, "out", true, 2, [&] { done = true; }));
  Wait(1);
  EXPECT_NEAR(player.Position().x, 1, 0.05);
  EXPECT_FALSE(done);
  Wait(0.5);
  EXPECT_TRUE(done);
}

// Over 1.25 s the bounce is a quarter into its second cycle, so the linear curve times 4 gives y =
// 1. Tilt(2) is held to the maximum of 30 degrees, whereas Play(2) doubles its 10 to 20.
TEST_F(EffectsTest, FormulasMoveTheirObjects) {
  auto& pulse = SpawnWith<PulseAnimationController>("");
  auto& bounce = SpawnWith<BounceAnimationController>(
      "_animationDuration: 1, _bounceAmplitude: 4, _animationCurve: [[0, 0], [1, 1]]");
  auto& tilter = SpawnWith<Tilter>("_maxZAxis: 30");
  auto& nod = SpawnWith<TilterAnimator>("_animationDuration: 1, _maxXTilt: 10, _animationCurve: [[0, 0], [1, 1]]");
  auto& pendulum = SpawnWith<PendulumAnimationController>(
      "_targetTransform: ., _cycleDurationBase: 1.25, _maximumLifetime: 1.25, _posXAmplitudeBase: 1");
  // Set before the first frame, so this is the pose the pendulum starts from and must come back to
  // after its swings.
  pendulum.GetObject().SetLocalEuler({20, 0, 0});
  tilter.Tilt(2);
  nod.Play(2);
  Wait(1.25);
  EXPECT_NEAR(pulse.GetObject().LocalScale().x, 0.75f, 0.01);
  EXPECT_THAT(bounce.Position(), IsAt(Vec3(0, 1, 0)));
  EXPECT_NEAR(tilter.GetObject().LocalEuler().z, 30, 0.01);
  EXPECT_NEAR(nod.GetObject().LocalEuler().x, 20, 0.01);
  const float swing = pendulum.Position().x;
  Wait(1.25);
  // The shift of one 1.25 s lifetime is added to the next, so after two it is twice as large.
  EXPECT_NEAR(pendulum.Position().x / swing, 2, 0.01);
  EXPECT_NEAR(pendulum.GetObject().LocalEuler().x, 20, 0.1);

  Object& spinner =
      Spawn("{Rotator: {_rotationSpeed: [0, 90, 0]}, RotatorController: {_rotatorArray: [.], _rotate: true}}");
  // With the time scale at 0 the rotator still turns 90 degrees in a second, from forward to
  // right. Once switched off, the next second must not change that.
  Time::SetScale(0);
  Wait(1);
  spinner.GetComponent<RotatorController>()->SetRotators(false);
  Wait(1);
  EXPECT_THAT(spinner.Forward(), IsAt(engine::kRight));
}

// Lengths, distances and phases of zero are possible divisors. A NaN from one of them would reach
// the transform and make it differ from the identity matrix. The YAML names seven components and
// the object ends with four; the warnings are taken to count them, as they would not fail the test
// by themselves.
TEST_F(EffectsTest, SettingsOfZeroSpoilNothing) {
  Object& object =
      Spawn(R"({PendulumAnimationController: {_targetTransform: .}, PulseAnimationController: {_phaseTime: 0},
      BounceAnimationController: {}, TilterAnimator: {}, TilterController: {}, RotatorController: {}, CameraShake: {}})");
  object.GetComponent<TilterAnimator>()->Play(1);
  object.GetComponent<TilterController>()->Tilt(1);
  object.GetComponent<RotatorController>()->SetRotators(true);
  CameraShake::instance()->ShakeByDistance(object, object, 1, 0);
  CameraShake::instance()->Shake(1, 0);
  Step(2);
  EXPECT_EQ(object.WorldMatrix(), engine::Mat4(1));
  EXPECT_EQ(log.TakeWarnings().size(), 4u);
  EXPECT_EQ(object.Components().size(), 4u);
}

// The second shake starts while the first still runs, and shaking lasts through frame 37 and is
// over at 38. The camera is not yet back at rest then. A shake begun at that moment must still end
// exactly on the rotation from before the first, not take the displaced pose as its new rest.
TEST_F(EffectsTest, BackToBackShakesEndOnTheRotationBeforeThem) {
  Object& camera = Spawn("{rotation: [30, 10, 0], CameraShake: {}}");
  const Quat before = camera.LocalRotation();
  auto& shake = *CameraShake::instance();
  shake.Shake();
  shake.Shake(5);
  Step(37);
  EXPECT_TRUE(shake.IsShaking());
  Step();
  EXPECT_FALSE(shake.IsShaking());
  EXPECT_NE(camera.LocalRotation(), before);
  shake.Shake();
  Step(40);
  EXPECT_EQ(camera.LocalRotation(), before);
}

// With a StartDelay of 1 the items set out a second apart, so two are in the air at 1.5 s and the
// first is halfway along the path. The second is destroyed there and reports no arrival. At 4.9 s
// the first alone has arrived; by 5.1 s the third has too, and the burst ends despite the gap.
TEST_F(EffectsTest, ABurstFliesItsItemsInTurnAndEndsEvenIfOneVanishes) {
  auto& controller = SpawnBursts<AtoBFxController>();
  MotionData motion;
  motion.StartDelay = 1;
  std::string trace;
  controller.StartAtoB(
      3, "Coins", path, motion, false, [&] { trace += 'i'; }, [&] { trace += '!'; });
  Wait(1.5);
  const auto flying = FindComponents<AtoBItem>();
  ASSERT_EQ(flying.size(), 2u);
  EXPECT_NEAR(glm::distance(flying[0]->Position(), Vec3(4, 3, 0)), 0, 0.1);
  EXPECT_NEAR(flying[0]->BodyHolder->LocalScale().x, 2, 0.05);
  // The path runs along +x at its middle, and the item's forward points the other way.
  EXPECT_LT(flying[0]->GetObject().Forward().x, -0.9f);
  flying[1]->GetObject().Destroy();
  Wait(3.4);
  EXPECT_EQ(trace, "i");
  Wait(0.2);
  EXPECT_EQ(trace, "ii!");
  // Inactive objects are searched as well, so the items were destroyed, not put aside.
  EXPECT_FALSE(FindComponent<AtoBItem>(engine::Search::IncludeInactive));

  // An unknown body name launches nothing and calls the end callback at once, before any frame.
  controller.StartAtoB(2, "Nothing", path, motion, false, {}, [&] { trace += '0'; });
  EXPECT_EQ(trace, "ii!0");
}

TEST_F(EffectsTest, AStoppedBurstIsSilentAndItsPooledItemChangesBody) {
  auto& controller = SpawnBursts<PooledAtoBFxController>();
  const auto fail = [] { ADD_FAILURE(); };
  // The true makes the burst run from B to A, so the item stands at (8, 0, 0) right after the
  // call. Both callbacks fail the test, so stopping must silence them for the whole wait that
  // follows.
  controller.StartAtoB(1, "Coins", path, {}, true, fail, fail);
  const auto item = FindComponent<AtoBItem>();
  EXPECT_THAT(item->Position(), IsAt(path.PointB().Point));
  controller.StopAtoB();
  Wait(4);

  const auto camera = Spawn("{tag: MainCamera, Camera: {}}").GetComponent<engine::Camera>();
  AddTemplate("Fx/Quick", "MotionPresetScriptable: {Data: {Duration: 1}}");
  Object& example = Spawn(R"(
Example: {_type: Gems, Count: 1, _motionPreset: "res:Fx/Quick", _inputPointA: {Point: Icon, Canvas: Screen}, _inputPointB: {Point: .}}
children: [{name: Screen, Canvas: {}, children: [{name: Icon, rect: {size: [9, 9]}}]}])");
  // The camera must be a child of the controller before the next line, since the field finds it by
  // a path from there.
  camera->GetObject().SetParent(controller.GetObject());
  controller.SetField("_mainCamera", camera->GetObject().Name());
  Step();
  example.GetComponent<Example>()->StartFx();
  // The icon in the middle of a screen canvas becomes a world point five units ahead of the camera
  // at the origin. The item is the one from the stopped burst, taken from the pool again.
  EXPECT_THAT(item->Position(), IsAt(Vec3(0, 0, 5)));
  Step();
  // After a step the old coin is gone and the gem is the holder's one child.
  ASSERT_EQ(item->BodyHolder->ChildCount(), 1);
  EXPECT_EQ(item->BodyHolder->Child(0).Name(), "Gem");
  // The preset's duration is 1 s, so the flight is over; the item is switched off but still
  // exists.
  Wait(1.1);
  EXPECT_FALSE(item->GetObject().IsActive());
}

// The word rises one unit a second for two seconds, though the time scale is 0. After one second
// its label is where the camera sees (0, 1, 0), and it faces back to the camera. At 2.1 s it rests
// at (0, 2, 0) and its pool counts no instance in use.
TEST_F(EffectsTest, ATextDriftsOnRealTimeAndGoesBackToItsPool) {
  const auto camera = Spawn("{tag: MainCamera, position: [0, 0, -10], Camera: {}}").GetComponent<engine::Camera>();
  AddTemplate("Fx/Word", R"({TextParticle: {_text: Label},
      children: [{name: Screen, Canvas: {}, children: [{name: Label, rect: {size: [300, 90]}, Text: {}}]}]})");
  auto& system = SpawnWith<TextParticleSystem>(R"(_textPrefab: "res:Fx/Word")");
  Time::SetScale(0);
  Step();
  system.Emit(Vec3(0), "Pow", engine::kUp, 2);
  const auto particle = FindComponent<TextParticle>();
  Wait(1);
  const auto label = engine::VisibleTexts().at(0).text;
  EXPECT_EQ(label->GetText(), "Pow");
  EXPECT_NEAR(label->Position().y, camera->WorldToScreen(engine::kUp).y, 1);
  EXPECT_LT(particle->GetObject().Forward().z, -0.9f);
  Wait(1.1);
  EXPECT_THAT(particle->Position(), IsAt(Vec3(0, 2, 0)));
  EXPECT_EQ(particle->OwnerPool()->UsedInstanceCount(), 0);
}

TEST_F(EffectsTest, ATrailFadesThenGetsItsSettingBack) {
  Object& object = Spawn(R"({ParticleSystemAutoplay: {}, RenderQueueModifier: {_modifier: 10},
      ParticleSystem: {burst: 2, lifetime: 99, renderQueue: 3000, trail: {enabled: true, lifetime: [0.5, 1]}}})");
  auto& system = *object.GetComponent<engine::ParticleSystem>();
  // The modifier is added to the system's own queue: 3000 + 10.
  EXPECT_EQ(system.renderQueue, 3010);
  // Both rounds start with a fresh burst of two. A decay of 0.1 has brought the trail's maximum
  // from 1 down to 0.5 after four frames, while a decay of 0 leaves it at 1. The particles would
  // live 99 s, so their absence afterwards comes from the fade, and the trail must have its
  // setting back.
  for (const float decay : {0.1f, 0.0f}) {
    Step();
    EXPECT_EQ(system.Particles().size(), 2u);
    ParticleSystemExtensions::FadeTrail(system, decay);
    Step(4);
    EXPECT_NEAR(system.trail.lifetime.max, decay > 0 ? 0.5f : 1, 0.01);
    Step(10);
    EXPECT_TRUE(system.Particles().empty());
    EXPECT_EQ(system.trail.lifetime, engine::MinMax(0.5f, 1));
    // Switching the object off and on makes it play again for the second round.
    object.SetActive(false);
    object.SetActive(true);
  }
}

TEST_F(EffectsTest, SoundsBorrowPooledSourcesAndFadesIgnoreThePause) {
  for (const char* path : {"Fx/Placed", "Fx/Flat"})
    AddTemplate(path, "{AudioSource: {playOnEnable: false}, OneShotAudioSource: {}}");
  auto& manager = SpawnWith<SoundManager>(
      R"(_plantClip: click_1, _sfxAudioSourcePrefab: "res:Fx/Placed", _2dsfxAudioSourcePrefab: "res:Fx/Flat")");
  Step();
  // Sixteen sounds at once need sixteen sources. Playing no clip borrows none, so the active count
  // stays 16 while 26 exist with the idle ones.
  for (int i = 0; i < 16; ++i) manager.PlayClipAtPoint(manager.PlantClip(), {1, 2, 3}, 0.5f);
  manager.Play2DClip({}, 1);
  EXPECT_EQ(FindComponents<OneShotAudioSource>().size(), 16u);
  EXPECT_EQ(FindComponents<OneShotAudioSource>(engine::Search::IncludeInactive).size(), 26u);
  EXPECT_TRUE(FindComponent<engine::AudioSource>()->IsPlaying());
  // A tenth of a second after the clip's end all sources are idle again.
  Wait(manager.PlantClip().Length() + 0.1);
  EXPECT_FALSE(FindComponent<OneShotAudioSource>());

  engine::AudioSource& source = manager.InstansiateSfxAudioSource();
  Time::SetScale(0);
  // A fade that takes no time has nothing to run, and the result is false.
  EXPECT_FALSE(AudioSourceExtensions::FadeVolume(source, 0, 0, 0));
  // One second into a two-second fade from 1 to 0 the volume is 0.5, although the time scale is 0.
  AudioSourceExtensions::FadeVolume(source, 1, 0, 2);
  Wait(1);
  EXPECT_NEAR(source.Volume(), 0.5f, 0.02);
}

}  // namespace
}  // namespace tools
