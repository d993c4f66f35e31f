/*
 * Checks particle systems by spawning them from text, advancing the frame clock and counting live
 * particles. The tests cover the timing of emission, loops, parents with children, reuse after
 * deactivation, and the clock and random numbers a system uses. System returns a reference into
 * the spawned object, so that object has to stay alive while a test uses it.
 */
#include "engine/particles/particle_system.h"

#include "support/engine_test.h"

namespace engine {
namespace {

class ParticleTest : public support::EngineTest {
 protected:
  ParticleSystem& System(const std::string& fields) {
    return *Spawn("ParticleSystem: {" + fields + "}").GetComponent<ParticleSystem>();
  }
};

TEST_F(ParticleTest, EmitsItsBurstAndRateForOneCycleThenPlaysOut) {
  ParticleSystem& system = System("delay: 0.5, duration: 1, burst: 3, rate: 10.5, lifetime: 2");
  Wait(1);
  EXPECT_FALSE(system.IsPlaying());
  system.Play();
  Wait(0.4);
  EXPECT_EQ(system.Particles().size(), 0u);
  Wait(1.6);
  // Two seconds after Play the cycle has run from 0.5 to 1.5: 3 from the burst and 10 whole ones
  // from 10.5 per second. The burst lives until 2.5, so none has gone yet.
  EXPECT_EQ(system.Particles().size(), 13u);
  EXPECT_TRUE(system.IsPlaying());
  // This reaches 3.6 seconds. The last particle was born by 1.5 and is gone by 3.5, which ends the
  // playing.
  Wait(1.6);
  EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleTest, ALoopIgnoresFurtherPlaysAndStopLetsItsParticlesLive) {
  ParticleSystem& system = System("looping: true, duration: 1, burst: 1, lifetime: 5");
  for (int frame = 0; frame < 150; ++frame) {
    system.Play();
    Step();
  }
  system.Stop();
  Wait(1);
  // One particle for each cycle begun in the 150 frames. A Play that restarted the cycle would
  // change the count, and so would a Stop that removed what was alive.
  EXPECT_EQ(system.Particles().size(), 3u);
  system.Clear();
  EXPECT_EQ(system.Particles().size(), 0u);
}

TEST_F(ParticleTest, ChildrenFollowTheirParentAndHoldUpItsEnd) {
  const Ref<Object> effect = Spawn(R"(
ParticleSystem: {playOnEnable: true, whenDone: Destroy, duration: 0.1}
children: [{name: Smoke, ParticleSystem: {duration: 0.1, burst: 2, lifetime: 1}}])");
  // Both emissions ended at 0.1, but the smoke lives for a second, so the parent may not be
  // destroyed yet.
  Wait(0.5);
  EXPECT_EQ(effect->Child(0).GetComponent<ParticleSystem>()->Particles().size(), 2u);
  Wait(0.6);
  EXPECT_FALSE(effect);
}

TEST_F(ParticleTest, ComesOutOfAPoolEmptyAndStartsWhereItIsThenPut) {
  ParticleSystem& system = System("playOnEnable: true, worldSpace: true, burst: 1, lifetime: 9, gravity: 2");
  Step();
  system.GetObject().SetActive(false);
  system.GetObject().SetActive(true);
  // Enabling starts the system again, but its burst comes only with the next step, so it must
  // appear here and not where the object was enabled.
  system.GetObject().SetPosition({5, 0, 0});
  Step();
  system.GetObject().SetPosition({50, 0, 0});
  Wait(1);
  ASSERT_EQ(system.Particles().size(), 1u);
  // In world space the later move to 50 leaves the particle at x = 5. Gravity 2 over one second
  // makes it fall 2 * 1 * 1 / 2 = 1.
  EXPECT_NEAR(glm::distance(system.WorldPosition(system.Particles()[0]), Vec3(5, -1, 0)), 0, 1e-3);
}

TEST_F(ParticleTest, KeepsToItsClockAndLeavesTheGamesChanceAlone) {
  // A copy of the game's random stream. If the emissions below drew from the shared stream, the
  // next bits of the two would differ.
  RandomStream untouched = Random();
  ParticleSystem& game = System("lifetime: [0.1, 0.2]");
  ParticleSystem& real = System("lifetime: [0.1, 0.2], clock: Real");
  Time::SetScale(0);
  game.Emit(2);
  real.Emit(2);
  Wait(1);
  EXPECT_EQ(real.Particles().size(), 0u);
  EXPECT_EQ(Random().Bits(), untouched.Bits());

  std::vector<Particle> particles = game.Particles();
  // A particle without lifetime left is removed by the next step, even though the game clock
  // stands still.
  particles.at(1).remainingLifetime = 0;
  game.SetParticles(particles);
  Step();
  EXPECT_EQ(game.Particles().size(), 1u);
}

}  // namespace
}  // namespace engine
