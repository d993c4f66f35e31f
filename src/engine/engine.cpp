/*
 * Runs the simulation frame by frame over static state that the subsystems share. The constructor
 * resets that state and registers the components, so it must come before the first scene loads.
 * Step then drives the subsystems in a fixed order, from the clock and the input to the change of
 * scene.
 */
#include "engine/engine.h"

#include "engine/animation/animated.h"
#include "engine/audio/audio_output.h"
#include "engine/base/random.h"
#include "engine/base/static.h"
#include "engine/http/http_client.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/routines/scheduler.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "engine/tweens/tween.h"

namespace engine {

Engine::Engine(EngineOptions options) {
  StaticBase::ResetAll();
  RegisterEngineComponents();
  Random() = RandomStream(options.seed);
  Time::Start(options.simulatedNow);
  Scenes::SetBuildList(std::move(options.scenes));
}

Engine::~Engine() {
  // Objects go first, because components still use static state on their way out, as
  // ParticleSystem::OnDisable does with its roster.
  World::DestroyEverything();
  StaticBase::ResetAll();
}

void Engine::LoadFirstScene() {
  Scenes::Load(0);
  Scenes::ApplyPending();
}

void Engine::Step(double realSeconds) {
  Time::Advance(realSeconds);
  Input::BeginFrame();
  Http().Poll();
  FrameStarted.RaiseGuarded();

  World::RunFirstFrames();
  World::RunFrames();
  Scheduler::ResumeDue();
  Tween::StepAll();
  ParticleSystem::StepAll();
  Animated::StepAll();

  // What the steps above made gets its first frame before it is first drawn.
  World::RunFirstFrames();
  World::RunLateFrames();
  Scheduler::ResumeAtEndOfFrame();

  // Removal and scene changes wait until here, so the steps above run through before the world is
  // swapped.
  World::DestroyDoomed();
  Scenes::ApplyPending();
}

void Engine::SetPaused(bool paused) {
  // Stores the new state and leaves if nothing changed, so a repeated call neither notifies nor
  // saves again.
  if (std::exchange(_paused, paused) == paused) return;
  if (AudioOutput* output = AudioOutput::Current()) output->SetPaused(paused);
  World::BroadcastPause(paused);
  // An application in the background may be ended without warning.
  if (paused) Prefs().Save();
}

void Engine::Quit() {
  if (std::exchange(_quit, true)) return;
  Quitting.RaiseGuarded();
  World::BroadcastQuit();
  // Comes last, so that what the quit handlers write is saved too.
  Prefs().Save();
}

}  // namespace engine
