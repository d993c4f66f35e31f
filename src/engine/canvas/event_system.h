#pragma once

#include "engine/canvas/pointer.h"
#include "engine/scene/component.h"

namespace engine {

/// Turns the pointer into events for the canvas, before other components have their frame. A scene needs one.
class EventSystem : public Component {
 public:
  static void Describe(Schema<EventSystem>& schema);

  /// The one enabled last.
  static Ref<EventSystem> Current();
  /// The frontmost interface object that catches the pointer at that screen point.
  static Ref<Object> ObjectAt(Vec2 point);
  /// Also true for the whole frame of a press that the interface took, even if that closed what was pressed.
  static bool IsPointerOverUi();

  /// The object that is being pressed.
  Ref<Object> Selected() const { return _pressed; }

 protected:
  void OnEnable() override;

 private:
  void OnFrame() override;
  void Hover(Ref<Object> hit);
  void Press(Ref<Object> hit);
  void Drag();
  void Release(Ref<Object> hit);

  PointerEvent _event;
  Ref<Object> _hovered;
  Ref<Object> _pressed;
  Ref<Object> _dragged;
  bool _dragging = false;
  int _frameOfPressOnUi = -1;
};

/// The nearest of `hit` and its ancestors that has an enabled `Handler`.
template <class Handler>
Ref<Object> FindReceiver(Ref<Object> hit) {
  for (; hit; hit = hit->Parent()) {
    for (const auto& component : hit->Components()) {
      if (component->IsActiveAndEnabled() && dynamic_cast<const Handler*>(component.get())) return hit;
    }
  }
  return {};
}

}  // namespace engine
