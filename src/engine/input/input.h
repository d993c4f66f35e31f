#pragma once

#include <string>
#include <string_view>

#include "engine/base/math.h"

namespace engine {

/// The screen in the units that game code sees, whatever the window's size. Its origin is the bottom left corner.
inline const Vec2 kScreenSize{1080, 1920};

/// The pointer (the mouse or the first finger) and the keys, as they stand in this frame.
class Input {
 public:
  static Vec2 PointerPosition();
  static bool PointerHeld();
  static bool PointerPressed();
  static bool PointerReleased();

  /// Keys go by SDL's names, such as "A", "F1" or "Delete", in any letter case.
  static bool KeyHeld(std::string_view name);
  static bool KeyPressed(std::string_view name);
  static bool KeyReleased(std::string_view name);

  // The window and the driver queue events here. A frame takes them up to the first press or release of the pointer,
  // so a tap is never too quick to be seen, and each is seen where it happened. A press off the screen only moves.
  static void QueuePointerMove(Vec2 position);
  static void QueuePointerPress(Vec2 position);
  static void QueuePointerRelease();
  static void QueueKey(std::string_view name, bool down);

 private:
  friend class Engine;

  static void BeginFrame();
};

}  // namespace engine
