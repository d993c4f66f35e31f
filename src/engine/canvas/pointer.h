#pragma once

#include "engine/base/math.h"

// A component implements one of these to hear from the pointer. An event goes to every enabled handler on the object
// that was hit or, failing that, on its nearest ancestor that has one.
namespace engine {

/// All in screen units.
struct PointerEvent {
  Vec2 position{0};
  Vec2 pressPosition{0};
  /// Since the last frame.
  Vec2 delta{0};
};

class ClickHandler {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  /// The press ended, or turned into a drag.
  virtual void OnPointerUp(const PointerEvent&) {}
  /// After `OnPointerUp`, when the pointer was released over the object it pressed.
  virtual void OnPointerClick(const PointerEvent&) {}

 protected:
  ~ClickHandler() = default;
};

class DragHandler {
 public:
  virtual void OnBeginDrag(const PointerEvent&) {}
  /// Every frame of the drag, also when the pointer rests.
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

 protected:
  ~DragHandler() = default;
};

class HoverHandler {
 public:
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}

 protected:
  ~HoverHandler() = default;
};

}  // namespace engine
