/*
 * Plays the game through its own input queue and frame loop, with no window. A gesture queues
 * pointer or key events and runs a frame after each one, so the game sees them one at a time.
 * `Step` is where time moves, and the flag set by `SetPaused` decides whether it runs frames or
 * only shifts the wall clock. A display is made only when a picture is asked for.
 */
#include "drive/driver.h"

#include <fmt/format.h>

#include "engine/assets/templates.h"
#include "engine/base/files.h"
#include "engine/http/http_client.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "engine/window/display.h"
#include "engine/window/window.h"
#include "sdk/desktop/desktop.h"
#include "ui/forms/form_base.h"

namespace drive {

using engine::Input;
using engine::Vec2;

// The error count and its log sink are declared before the application, so they exist before it is
// built and outlive it.
Driver::Driver(const DriverOptions& options)
    : _errorCounter(
          [this](engine::LogLevel level, std::string_view) { _errorCount += level == engine::LogLevel::Error; }),
      _pixels{options.game.size},
      _application(options.game, {.seed = options.seed, .simulatedNow = options.now}, options.echoFrom) {
  // The seed and the store's answer are set before the first scene loads, so that its code already
  // finds them.
  sdk::Desktop().device.SetSeed(options.seed);
  sdk::Desktop().store.SetBehaviour(sdk::StoreBehaviour::Buy);
  _application.Runtime().LoadFirstScene();
}

// Defined here because the header only declares `Display`, and deleting it needs the full type.
Driver::~Driver() = default;

void Driver::Step(int64_t frames) {
  // Long enough for a server on this machine to answer by the next frame, every time.
  constexpr float kServerPatienceSeconds = 0.25f;
  // While paused, 120 frames move the clock by two seconds, but no frame runs and `afterEachFrame`
  // is not called.
  if (_paused) return engine::Time::JumpWallClock(static_cast<double>(frames) / kFramesPerSecond);
  for (; frames > 0; --frames) {
    _application.Runtime().Step(1.0 / kFramesPerSecond);
    engine::Http().WaitForYoungRequests(kServerPatienceSeconds);
    if (afterEachFrame) afterEachFrame();
  }
}

void Driver::Press(Vec2 point) {
  Input::QueuePointerPress(point);
  Step();
}

void Driver::Move(Vec2 point) {
  Input::QueuePointerMove(point);
  Step();
}

void Driver::Release() {
  Input::QueuePointerRelease();
  Step();
}

void Driver::Tap(Vec2 point) {
  Press(point);
  Release();
}

void Driver::Drag(Vec2 from, Vec2 to) {
  constexpr int kMoves = 12;
  Press(from);
  // Counting from 1 makes the last move land exactly on `to`: from 0 to 120 the pointer stops at
  // 10, 20 and so on up to 120. With the press, the still frame below and the release, a drag
  // takes 15 frames.
  for (int move = 1; move <= kMoves; ++move) Move(engine::Lerp(from, to, static_cast<float>(move) / kMoves));
  Step();
  Release();
}

void Driver::TapButton(const std::string& name) {
  if (const auto button = FindButton(name)) return Tap(button->point);
  std::vector<std::string> reachable;
  for (const ButtonState& button : Buttons()) {
    reachable.push_back(fmt::format("{} ({})", button.path, fmt::join(button.handlers, ", ")));
  }
  throw engine::Error("no tap reaches a button '{}'; there are: {}", name, fmt::join(reachable, "; "));
}

void Driver::PressKey(const std::string& name) {
  // Down and up get a frame each, so the game never meets both in one.
  for (const bool down : {true, false}) {
    Input::QueueKey(name, down);
    Step();
  }
}

void Driver::SetPaused(bool paused) {
  _paused = paused;
  _application.Runtime().SetPaused(paused);
}

void Driver::Quit() {
  _quit = true;
  _application.Runtime().Quit();
}

void Driver::ForgetRecords() {
  _sounds.Take();
  sdk::Desktop().calls.Take();
}

void Driver::OpenForm(const std::string& name) {
  if (!engine::LoadTemplate("UI/" + name)) throw engine::Error("there is no screen named '{}'", name);
  game::FormBase::ShowForm(name);
}

engine::Display& Driver::Screen() {
  if (!_display) {
    // The same size as `_pixels`, so that pixel positions in the state match those in a
    // screenshot.
    _display = std::make_unique<engine::Display>(engine::Window::Options{.size = _pixels.size, .offscreen = true});
  }
  return *_display;
}

engine::Bitmap Driver::Capture() { return Screen().Capture(); }

void Driver::Screenshot(const std::string& file) { engine::WriteFile(file, Capture().ToPng()); }

}  // namespace drive
