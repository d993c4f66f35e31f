/*
 * Works out an object's rectangle from its parent's and passes changes down the tree. Changes of
 * size, pivot, anchors or parent end in `Refresh`, which places the pivot, computes the rectangle
 * around it and refreshes descendants if it changed. `_anchorPoint` ties the object's position to
 * the anchors: it is the local position at which the anchored position is zero.
 */
#include "engine/canvas/rect_transform.h"

#include "engine/canvas/painter.h"

namespace engine {

void RectTransform::Describe(Schema<RectTransform>& schema) {
  schema.Field("anchor", &RectTransform::_anchors)
      .Field("pivot", &RectTransform::_pivot)
      .Field("size", &RectTransform::_sizeDelta)
      .Field("at", &RectTransform::_at)
      .Field("margin", &RectTransform::_margin)
      .Field("_anchorPoint", &RectTransform::_anchorPoint);
}

Rect RectTransform::RectOf(const Object& object) {
  const Ref<RectTransform> nearest = object.GetComponentInParent<RectTransform>();
  return nearest ? nearest->_rect : Rect();
}

RectTransform& RectTransform::Of(Object& object) {
  if (const Ref<RectTransform> own = object.GetComponent<RectTransform>()) return *own;
  RectTransform& added = object.AddComponent<RectTransform>();
  added.SetAnchors({Vec2(0), Vec2(1)});
  return added;
}

Rect RectTransform::ScreenRect() const { return Enclose(GetObject().WorldMatrix(), _rect); }

bool RectTransform::ContainsScreenPoint(Vec2 point) const {
  // Solved in the plane, since a canvas object may well have no depth scale.
  const Mat4& world = GetObject().WorldMatrix();
  const Vec2 offset = point - Vec2(world[3]);
  // The determinant. A flattened object has 0 and is never hit, as that test comes before the
  // division. At scale 2, an offset of (20, 0) gives (40, 0) / 4 = (10, 0).
  const float area = world[0].x * world[1].y - world[0].y * world[1].x;
  const Vec2 local(offset.x * world[1].y - offset.y * world[1].x, offset.y * world[0].x - offset.x * world[0].y);
  return area != 0 && _rect.Contains(local / area);
}

void RectTransform::SetSizeDelta(Vec2 delta) {
  if (std::exchange(_sizeDelta, delta) != delta) Refresh();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  GetObject().SetLocalPosition({_anchorPoint + position, GetObject().LocalPosition().z});
}

void RectTransform::SetPivot(Vec2 pivot) {
  _pivot.point = pivot;
  Refresh();
}

void RectTransform::SetAnchors(const Anchors& anchors) {
  _anchors = anchors;
  Refresh();
}

void RectTransform::OnParentChanged(Keep keep) {
  if (keep == Keep::WorldPlacement) {
    // Position and size are to stay, so the offsets are worked out anew against the new parent;
    // `Refresh` then arrives at the same rectangle.
    const Rect span = AnchorSpan();
    _anchorPoint = span.min + span.size * Pivot();
    _sizeDelta = _rect.size - span.size;
  }
  Refresh();
}

Rect RectTransform::AnchorSpan() const {
  const Ref<Object> parent = GetObject().Parent();
  const Rect outer = parent ? RectOf(*parent) : Rect();
  return {outer.min + outer.size * _anchors.min, outer.size * (_anchors.max - _anchors.min)};
}

void RectTransform::Refresh() {
  // Read before `_anchorPoint` changes below, since the anchored position is measured from it.
  Vec2 position = std::exchange(_at, {}).value_or(AnchoredPosition());
  if (const std::optional<Vec4> margin = std::exchange(_margin, {})) {
    for (const int axis : {0, 1}) {
      if (_anchors.min[axis] == _anchors.max[axis]) continue;
      // On a fully stretched axis 100 long, margins of 10 and 30 give a size delta of -40; with
      // the pivot at 0.5 the position is 10 - 20 = -10, and the rectangle runs from 10 to 70.
      _sizeDelta[axis] = -(*margin)[axis] - (*margin)[axis + 2];
      position[axis] = (*margin)[axis] + _sizeDelta[axis] * Pivot()[axis];
    }
  }
  const Rect span = AnchorSpan();
  _anchorPoint = span.min + span.size * Pivot();
  SetAnchoredPosition(position);

  const Vec2 size = span.size + _sizeDelta;
  const Rect rect{-size * Pivot(), size};
  if (std::exchange(_rect, rect) != rect) RefreshChildren(GetObject());
}

void RectTransform::RefreshChildren(const Object& parent) {
  for (int i = 0; i < parent.ChildCount(); ++i) {
    const Ref<RectTransform> child = parent.Child(i).GetComponent<RectTransform>();
    // Objects without a rectangle are passed through, because `RectOf` ties their descendants to
    // the nearest one above.
    child ? child->Refresh() : RefreshChildren(parent.Child(i));
  }
}

}  // namespace engine
