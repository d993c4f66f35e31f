/*
 * Looks up an element's rectangle on first need and keeps it, and lists the two fields that every
 * graphic shares.
 */
#include "engine/canvas/canvas_element.h"

namespace engine {

RectTransform& CanvasElement::GetRect() const {
  if (!_rect) _rect = RectTransform::Of(GetObject());
  return *_rect;
}

void Graphic::Describe(Schema<Graphic>& schema) {
  schema.Field("color", &Graphic::_color).Field("raycastTarget", &Graphic::_raycastTarget);
}

}  // namespace engine
