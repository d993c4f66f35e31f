/*
 * Compares the pointer with the frame before and turns the difference into hover, press, drag and
 * release events. FindReceiver climbs from the object that was hit to the nearest one with a
 * fitting handler. The receivers found by Press are remembered until Release, and a drag that
 * passes the threshold takes the press away, so the same press does not also end in a click.
 */
#include "engine/canvas/event_system.h"

#include "engine/base/static.h"
#include "engine/canvas/canvas_walk.h"
#include "engine/input/input.h"
#include "engine/time/time.h"

namespace engine {
namespace {

/// How far a press may wander and still be a tap.
constexpr float kDragThreshold = 24;

Static<Ref<EventSystem>> current;

template <class Handler>
void Send(Ref<Object> receiver, void (Handler::*callback)(const PointerEvent&), const PointerEvent& event) {
  if (!receiver) return;
  for (const Ref<Component>& component : receiver->GetComponents<Component>()) {
    const Ref<Handler> handler = component.As<Handler>();
    // This is checked right before each call, since the callback before it may have switched the
    // component off.
    if (!handler || !component->IsActiveAndEnabled()) continue;
    Guarded(*component, "a pointer event", [&] { (*handler.*callback)(event); });
  }
}

/// What the pointer would act on; nothing where it is stopped by something that is not interactable.
Ref<Object> TargetAt(Vec2 point) {
  const std::vector<ShownElement> elements = WalkCanvases();
  const ShownElement* hit = HitTest(elements, point);
  return hit && hit->state.interactable ? &hit->element->GetObject() : nullptr;
}

}  // namespace

void EventSystem::Describe(Schema<EventSystem>& schema) { schema.Runs(FrameOrder::Early); }

Ref<EventSystem> EventSystem::Current() { return *current && (*current)->IsActiveAndEnabled() ? *current : nullptr; }

Ref<Object> EventSystem::ObjectAt(Vec2 point) {
  const std::vector<ShownElement> elements = WalkCanvases();
  const ShownElement* hit = HitTest(elements, point);
  return hit ? &hit->element->GetObject() : nullptr;
}

bool EventSystem::IsPointerOverUi() {
  return (Current() && Current()->_frameOfPressOnUi == Time::Frame()) || ObjectAt(Input::PointerPosition());
}

void EventSystem::OnEnable() { current = this; }

void EventSystem::OnFrame() {
  // When the current system has been disabled, the next enabled one to have its frame takes over.
  // The others stay idle, so no event is sent twice.
  if (!Current()) current = this;
  if (Current() != this) return;

  _event.delta = Input::PointerPosition() - _event.position;
  _event.position = Input::PointerPosition();
  // A resting pointer costs no walk of the canvas. The hit is then empty, but the steps that use
  // it are skipped as well.
  const bool changed = _event.delta != Vec2(0) || Input::PointerPressed() || Input::PointerReleased();
  const Ref<Object> hit = changed ? TargetAt(_event.position) : nullptr;
  if (changed) Hover(hit);
  if (Input::PointerPressed()) {
    Press(hit);
  } else if (_dragged) {
    Drag();
  }
  // A press and a release in the same frame both run, in that order, so a very quick tap still
  // clicks.
  if (Input::PointerReleased()) Release(hit);
}

void EventSystem::Hover(Ref<Object> hit) {
  const Ref<Object> hovered = FindReceiver<HoverHandler>(hit);
  if (hovered == _hovered) return;
  Send(std::exchange(_hovered, hovered), &HoverHandler::OnPointerExit, _event);
  Send(hovered, &HoverHandler::OnPointerEnter, _event);
}

void EventSystem::Press(Ref<Object> hit) {
  // The hit is empty over something that is not interactable, yet that still takes the press, so
  // ObjectAt is asked too.
  if (hit || ObjectAt(_event.position)) _frameOfPressOnUi = Time::Frame();
  _event.pressPosition = _event.position;
  // One press can have two receivers, such as a click handler inside a drag handler. Drag decides
  // between them.
  _pressed = FindReceiver<ClickHandler>(hit);
  _dragged = FindReceiver<DragHandler>(hit);
  _dragging = false;
  Send(_pressed, &ClickHandler::OnPointerDown, _event);
}

void EventSystem::Drag() {
  if (!_dragging) {
    // At a distance of 23 nothing happens yet. At 24 the pressed object gets its pointer up
    // without a click, and the dragged one gets its begin and first drag in the same frame.
    if (glm::distance(_event.position, _event.pressPosition) < kDragThreshold) return;
    _dragging = true;
    Send(std::exchange(_pressed, {}), &ClickHandler::OnPointerUp, _event);
    Send(_dragged, &DragHandler::OnBeginDrag, _event);
  }
  Send(_dragged, &DragHandler::OnDrag, _event);
}

void EventSystem::Release(Ref<Object> hit) {
  // Both members are emptied before any callback runs, so Selected already gives nothing during
  // them.
  const Ref<Object> pressed = std::exchange(_pressed, {});
  const Ref<Object> dragged = std::exchange(_dragged, {});
  Send(pressed, &ClickHandler::OnPointerUp, _event);
  if (pressed == FindReceiver<ClickHandler>(hit)) Send(pressed, &ClickHandler::OnPointerClick, _event);
  if (std::exchange(_dragging, false)) Send(dragged, &DragHandler::OnEndDrag, _event);
}

}  // namespace engine
