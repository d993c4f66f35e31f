#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/time/date_time.h"

namespace engine {

struct EngineOptions {
  uint64_t seed = 0;
  /// With this set, the wall clock is simulated: it starts here and moves with the frames.
  std::optional<DateTime> simulatedNow;
  /// The names in content/scenes, by build index.
  std::vector<std::string> scenes;
};

/// One run of the simulation. It needs no window, GL or audio; one exists at a time, and each starts from nothing.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  /// Destroys every object, without the quit notification.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Loads the scene with build index 0 at once.
  void LoadFirstScene();
  /// Runs one frame, that much real time after the last. Drawing comes after it and is the caller's business.
  void Step(double realSeconds);
  /// The application went to the background or came back.
  void SetPaused(bool paused);
  /// Tells every component, once, that the application is quitting.
  void Quit();

  /// Raised before anything else in a frame, for what lies outside the scene.
  static inline Event<> FrameStarted;
  /// Raised before the components hear of the quit.
  static inline Event<> Quitting;

 private:
  bool _paused = false;
  bool _quit = false;
};

/// Makes the engine's own components known to content.
void RegisterEngineComponents();

}  // namespace engine
