#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "app/application.h"
#include "drive/state.h"
#include "engine/audio/sound_recorder.h"

namespace engine {
class Display;
}

namespace drive {

struct DriverOptions {
  app::Options game;
  uint64_t seed = 0;
  /// The local clock at the start.
  engine::DateTime now{2030, 1, 15, 12};
  /// Which log lines also go to standard error.
  std::optional<engine::LogLevel> echoFrom;
};

/// The real game with no window, on simulated clocks, running as fast as it can. Points are in screen units.
/// Destroying it without `Quit` is a crash to the game: nothing more is saved.
class Driver {
 public:
  static constexpr int kFramesPerSecond = 60;

  /// Loads the scene, but runs no frame.
  explicit Driver(const DriverOptions& options);
  ~Driver();

  /// In the background only the wall clock moves, as the real loop sleeps there.
  void Step(int64_t frames = 1);
  void Wait(double seconds) { Step(std::llround(seconds * kFramesPerSecond)); }

  // Each is one pointer event, then one frame.
  void Press(engine::Vec2 point);
  void Move(engine::Vec2 point);
  void Release();
  void Tap(engine::Vec2 point);
  /// Presses, moves there over several frames as a finger would, and releases.
  void Drag(engine::Vec2 from, engine::Vec2 to);
  /// Taps what `FindButton` finds; throws an `engine::Error` listing the buttons when that is none.
  void TapButton(const std::string& name);
  void PressKey(const std::string& name);

  void SetPaused(bool paused);
  /// Opens a screen by its template name; throws an `engine::Error` when there is none.
  void OpenForm(const std::string& name);
  /// Draws the current frame, to memory or to a PNG file.
  engine::Bitmap Capture();
  void Screenshot(const std::string& file);
  /// The offscreen display, made on first use.
  engine::Display& Screen();
  /// As closing the window does.
  void Quit();
  bool HasQuit() const { return _quit; }

  int ErrorCount() const { return _errorCount; }
  engine::SoundRecorder& Sounds() { return _sounds; }
  const PixelSpace& Pixels() const { return _pixels; }
  /// Drops the record of sounds and platform calls, which otherwise grows until it is read.
  void ForgetRecords();

  std::function<void()> afterEachFrame;

 private:
  std::atomic<int> _errorCount = 0;
  engine::LogSink _errorCounter;
  engine::SoundRecorder _sounds;
  PixelSpace _pixels;
  app::Application _application;
  /// Made at the first screenshot, so that a run without one needs no OpenGL.
  std::unique_ptr<engine::Display> _display;
  bool _paused = false;
  bool _quit = false;
};

}  // namespace drive
