/*
 * Turns pointer events into clicks and a sinking look. Presses and releases only record a time in
 * `SetHeld`; `Affect` works out the depth from it when asked, so no animation has to be stepped. A
 * click runs `OnClicked`, then the handlers from content, then the bound ones, then `Clicked`, so
 * a `Toggle` has already switched when its click handlers run.
 */
#include "engine/canvas/button.h"

#include "engine/time/time.h"
#include "engine/tweens/ease.h"

namespace engine {
namespace {

constexpr float kSinkSeconds = 0.05f;
constexpr float kSpringSeconds = 0.22f;

}  // namespace

void Button::Describe(Schema<Button>& schema) {
  schema.Field("onClick", &Button::_onClick)
      .Field("interactable", &Button::_interactable)
      .Field("pressedScale", &Button::_pressedScale);
}

void Button::Bind(Component& listener, std::string handler) {
  if (!listener.Class().FindHandler(handler)) {
    throw Error("there is no handler {}.{}; list it in the class's Describe", listener.Class().name, handler);
  }
  // Removing an equal binding first prevents a double call, though binding again moves the handler
  // to the end of the order.
  Unbind(listener, handler);
  _bindings.push_back({listener, std::move(handler)});
}

void Button::Unbind(const Component& listener, std::string_view handler) {
  std::erase_if(_bindings, [&](const Binding& binding) {
    // Bindings whose listener is gone are swept out along the way.
    return !binding.listener || (binding.listener == &listener && binding.handler == handler);
  });
}

std::vector<std::string> Button::HandlerNames() const {
  std::vector<std::string> names = _onClick.Names();
  for (const Binding& binding : _bindings) {
    if (binding.listener) names.push_back(binding.listener->Class().name + "." + binding.handler);
  }
  return names;
}

void Button::Click() {
  if (!_interactable) return;
  OnClicked();
  _onClick.Invoke();
  // The loop runs over a copy because a handler may bind or unbind. Each listener is checked on
  // its turn, since an earlier handler may have destroyed it.
  for (const Binding& binding : std::vector(_bindings)) {
    if (!binding.listener) continue;
    Guarded(*binding.listener, binding.handler.c_str(), [&] { binding.listener->CallHandler(binding.handler); });
  }
  Clicked.RaiseGuarded();
}

void Button::Affect(CanvasState& state) const {
  if (!_interactable) state.saturation = 0;
  const float depth = Depth();
  if (depth == 0) return;
  const Rect area = GetRect().ScreenRect();
  const Vec3 foot(area.Center().x, area.min.y + area.size.y / 4, 0);
  // The shift by `foot * (1 - scale)` keeps the foot in place: at scale 0.93 a foot at 100 lands
  // on 93 + 7. The lerp must be unclamped because the depth drops below 0 in the spring.
  const float scale = LerpUnclamped(1.0f, _pressedScale, depth);
  state.effect *= ComposeMatrix(foot * (1 - scale), kNoRotation, Vec3(scale));
}

void Button::OnDisable() {
  _held = false;
  // An infinitely old change gives depth 0 at once, so a button enabled again does not finish an
  // old spring.
  _heldChangedAt = -INFINITY;
}

void Button::SetHeld(bool held) {
  // Only a real change restarts the clock, so a release without a press causes no spring.
  if (std::exchange(_held, held) != held) _heldChangedAt = Time::RealNow();
}

float Button::Depth() const {
  const auto elapsed = float(Time::RealNow() - _heldChangedAt);
  if (_held) return Clamp01(elapsed / kSinkSeconds);
  return elapsed < kSpringSeconds ? 1 - Eased(Ease::easeOutBack, elapsed / kSpringSeconds) : 0;
}

void Toggle::Describe(Schema<Toggle>& schema) {
  schema.Base<Button>()
      .Field("isOn", &Toggle::_isOn)
      .Field("whenOn", &Toggle::_whenOn)
      .Field("whenOff", &Toggle::_whenOff)
      .Field("onChanged", &Toggle::_onChanged);
}

void Toggle::SetOn(bool on) {
  // The state is stored before anyone is told, so handlers read the new one, and a handler that
  // sets the same state again ends here.
  if (std::exchange(_isOn, on) == on) return;
  ShowState();
  const Value state[] = {on};
  _onChanged.Invoke(state);
  Changed.RaiseGuarded(on);
}

void Toggle::ShowState() {
  if (_whenOn) _whenOn->SetActive(_isOn);
  if (_whenOff) _whenOff->SetActive(!_isOn);
}

void PointerTrigger::Describe(Schema<PointerTrigger>& schema) {
  schema.Field("onDown", &PointerTrigger::_onDown)
      .Field("onUp", &PointerTrigger::_onUp)
      .Field("onEnter", &PointerTrigger::_onEnter)
      .Field("onExit", &PointerTrigger::_onExit);
}

}  // namespace engine
