/*
 * Walks the active objects below each root canvas, parents before children, and pairs every
 * enabled element with the state that its ancestors and its own object have built up. Painting
 * runs through the resulting list forwards and hit testing runs through it backwards, so what is
 * drawn last is hit first.
 */
#include "engine/canvas/canvas_walk.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/painter.h"

namespace engine {
namespace {

constexpr float kFaintestAlpha = 1 / 255.0f;

// The state is passed by value, so an object's changes reach its subtree but not its siblings.
void Walk(const Object& object, CanvasState state, std::vector<ShownElement>& elements) {
  const size_t first = elements.size();
  for (const auto& component : object.Components()) {
    if (!component->IsEnabled()) {
      if (dynamic_cast<const Raycaster*>(component.get())) state.takesPointer = false;
    } else if (auto* element = dynamic_cast<CanvasElement*>(component.get())) {
      element->Affect(state);
      elements.push_back({element});
    }
  }
  // States are filled in after the whole component loop, so an element also feels a group or mask
  // that follows it on the same object.
  for (size_t i = first; i < elements.size(); ++i) elements[i].state = state;

  for (int i = 0; i < object.ChildCount(); ++i) {
    if (object.Child(i).IsActive()) Walk(object.Child(i), state, elements);
  }
}

}  // namespace

std::vector<ShownElement> WalkCanvases() {
  std::vector<ShownElement> elements;
  for (const Canvas* canvas : Canvas::Roots()) Walk(canvas->GetObject(), {}, elements);
  const auto order = [](const ShownElement& shown) { return shown.state.sortingOrder; };
  // The sort has to be stable: among equal orders, the walk's order is what keeps children in
  // front of their parents.
  if (!std::ranges::is_sorted(elements, {}, order)) std::ranges::stable_sort(elements, {}, order);
  return elements;
}

const ShownElement* HitTest(const std::vector<ShownElement>& elements, Vec2 point) {
  for (auto shown = elements.rbegin(); shown != elements.rend(); ++shown) {
    const CanvasState& state = shown->state;
    if (state.takesPointer && (!state.clip || state.clip->Contains(point)) && shown->element->Catches(point)) {
      return &*shown;
    }
  }
  return nullptr;
}

void PaintCanvases(Painter& painter) {
  for (const ShownElement& shown : WalkCanvases()) {
    const CanvasState& state = shown.state;
    if (state.alpha < kFaintestAlpha) continue;
    const CanvasElement& element = *shown.element;
    painter.SetState({state.effect * element.GetObject().WorldMatrix(), state.alpha, state.saturation, state.clip});
    Guarded(element, "Draw", [&] { element.Draw(painter); });
  }
}

}  // namespace engine
