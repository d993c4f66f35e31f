#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/render/bitmap.h"

namespace engine {

/// Something the player or the desktop did to the window.
struct WindowEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Pause, Resume, Quit };

  Kind kind;
  /// Of the pointer, as a share of the picture from its bottom left; beyond 0..1 over the letterbox bars.
  Vec2 position{};
  /// SDL's name of the key.
  std::string key{};
};

/// The canvas's shape, which the game's picture keeps in a window of any shape.
inline const PixelSize kCanvasShape{ToInt(kScreenSize.x), ToInt(kScreenSize.y)};

/// The largest rectangle of the picture's shape that fits centred in `window`. Drawing, the pointer and the driver all
/// place the picture by this, so that what is drawn at a pixel is what a press there reaches.
PixelRect Letterbox(PixelSize window, PixelSize picture = kCanvasShape);

/// The game's window and its OpenGL ES 3 context, which is current for as long as the window lives.
class Window {
 public:
  struct Options {
    std::string title;
    /// The window's size at the start; it starts smaller where the display cannot hold it.
    PixelSize size{540, 960};
    /// The picture keeps this shape, as large as fits and centred, whatever the window's; the rest shows the main
    /// camera's backdrop.
    PixelSize shape = kCanvasShape;
    /// A context that needs no display and shows nothing.
    bool offscreen = false;
  };

  /// Throws one line saying what is missing when there is no display or no OpenGL ES 3.
  explicit Window(const Options& options);
  ~Window();

  /// The next waiting event. Closing the window, SIGINT and SIGTERM all arrive as `Quit`.
  std::optional<WindowEvent> Poll();
  /// Sleeps until an event is waiting, or briefly at most.
  void AwaitEvent();

  /// The whole window, in real pixels.
  PixelSize Size() const;
  /// Where the picture goes in it.
  PixelRect Picture() const { return Letterbox(Size(), _options.shape); }
  /// Shows what was drawn, and holds the caller to 60 frames a second.
  void Present();
  void SetIcon(const Bitmap& icon);

 private:
  struct Native;

  Vec2 ToPicture(int x, int y) const;

  Options _options;
  std::unique_ptr<Native> _native;
  bool _minimised = false;
  std::chrono::steady_clock::time_point _nextFrame;
};

}  // namespace engine
