/*
 * Tracks the enabled canvases and narrows the `CanvasState` that groups and masks are given. Only
 * canvases between `OnEnable` and `OnDisable` are in the roster, so `Roots` leaves out disabled
 * ones.
 */
#include "engine/canvas/canvas.h"

#include "engine/base/static.h"
#include "engine/canvas/painter.h"
#include "engine/input/input.h"
#include "engine/scene/roster.h"

namespace engine {
namespace {

Static<Roster<Canvas>> canvases;

}  // namespace

void Canvas::Describe(Schema<Canvas>& schema) { schema.Field("sortingOrder", &Canvas::_sortingOrder); }

std::vector<Canvas*> Canvas::Roots() {
  std::vector<Canvas*> roots;
  canvases->ForEach([&](Canvas& canvas) {
    if (canvas.IsRoot()) roots.push_back(&canvas);
  });
  return roots;
}

bool Canvas::IsRoot() const {
  const Ref<Object> parent = GetObject().Parent();
  return !parent || !parent->GetComponentInParent<Canvas>();
}

void Canvas::OnLoaded() {
  RectTransform& rect = GetRect();
  if (!IsRoot() || GetObject().IsTemplate()) return;
  rect.SetSize(kScreenSize);
  // Placing the pivot at its share of the screen puts the bottom left corner on the origin,
  // whatever the pivot is.
  GetObject().SetPosition({kScreenSize * rect.Pivot(), 0});
}

void Canvas::OnEnable() { canvases->Join(this); }

void Canvas::OnDisable() { canvases->Leave(this); }

void CanvasGroup::Describe(Schema<CanvasGroup>& schema) {
  schema.Field("alpha", &CanvasGroup::_alpha)
      .Field("interactable", &CanvasGroup::_interactable)
      .Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts);
}

void CanvasGroup::Affect(CanvasState& state) const {
  // Effects add up along nested groups: alpha 0.5 inside 0.5 gives 0.25, and a flag once cleared
  // is not set again by an inner group.
  state.alpha *= _alpha;
  state.interactable &= _interactable;
  state.takesPointer &= _blocksRaycasts;
}

void Mask::Affect(CanvasState& state) const {
  const Rect window = Enclose(state.effect * GetObject().WorldMatrix(), GetRect().LocalRect());
  // Intersecting with the clip so far means an inner mask can only shrink the visible window.
  state.clip = state.clip ? Intersection(*state.clip, window) : window;
}

}  // namespace engine
