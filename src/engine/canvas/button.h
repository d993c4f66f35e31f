#pragma once

#include "engine/base/event.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/pointer.h"
#include "engine/scene/calls.h"

namespace engine {

/// Makes its rectangle clickable. It sinks while pressed, and turns grey while it is not interactable.
class Button : public CanvasElement, public ClickHandler {
 public:
  static void Describe(Schema<Button>& schema);

  bool IsInteractable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }

  /// Adds one of the listener's schema handlers to those that content bound; binding it twice changes nothing.
  void Bind(Component& listener, std::string handler);
  void Unbind(const Component& listener, std::string_view handler);
  /// Every bound handler, as "Class.Handler".
  std::vector<std::string> HandlerNames() const;

  /// Does what a tap does, unless it is not interactable.
  void Click();

  /// Raised after the bound handlers.
  Event<> Clicked;

  void Affect(CanvasState& state) const override;
  bool Catches(Vec2 point) const override { return GetRect().ContainsScreenPoint(point); }

 private:
  struct Binding {
    Ref<Component> listener;
    std::string handler;
  };

  virtual void OnClicked() {}
  void OnDisable() override;
  void OnPointerDown(const PointerEvent&) override { SetHeld(_interactable); }
  void OnPointerUp(const PointerEvent&) override { SetHeld(false); }
  void OnPointerClick(const PointerEvent&) override { Click(); }
  void SetHeld(bool held);
  /// 0 at rest, 1 pressed down, and below 0 as it springs back.
  float Depth() const;

  Calls _onClick;
  bool _interactable = true;
  float _pressedScale = 0.93f;
  std::vector<Binding> _bindings;
  bool _held = false;
  double _heldChangedAt = -INFINITY;
};

/// A button that each click switches on or off.
class Toggle : public Button {
 public:
  static void Describe(Schema<Toggle>& schema);

  bool IsOn() const { return _isOn; }
  /// A change calls `onChanged` and raises `Changed` with the new state.
  void SetOn(bool on);

  Event<bool> Changed;

 private:
  void OnEnable() override { ShowState(); }
  void OnFieldChanged() override { ShowState(); }
  void OnClicked() override { SetOn(!_isOn); }
  void ShowState();

  bool _isOn = false;
  Ref<Object> _whenOn;
  Ref<Object> _whenOff;
  Calls _onChanged;
};

/// Calls bound handlers on the pointer's events over its rectangle.
class PointerTrigger : public CanvasElement, public ClickHandler, public HoverHandler {
 public:
  static void Describe(Schema<PointerTrigger>& schema);

  bool Catches(Vec2 point) const override { return GetRect().ContainsScreenPoint(point); }

 private:
  void OnPointerDown(const PointerEvent&) override { _onDown.Invoke(); }
  void OnPointerUp(const PointerEvent&) override { _onUp.Invoke(); }
  void OnPointerEnter(const PointerEvent&) override { _onEnter.Invoke(); }
  void OnPointerExit(const PointerEvent&) override { _onExit.Invoke(); }

  Calls _onDown;
  Calls _onUp;
  Calls _onEnter;
  Calls _onExit;
};

}  // namespace engine
