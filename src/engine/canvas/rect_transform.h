#pragma once

#include "engine/canvas/anchors.h"
#include "engine/scene/component.h"

namespace engine {

/// Gives an object a rectangle, tied to its parent's. The object's position is the rectangle's pivot and stays the
/// truth: code may move the object directly, and the anchored position follows.
class RectTransform : public Component {
 public:
  static void Describe(Schema<RectTransform>& schema);

  /// The object's rectangle in its own space; an object without one has its parent's.
  static Rect RectOf(const Object& object);
  /// The object's own, or a new one that fills its parent.
  static RectTransform& Of(Object& object);

  const Rect& LocalRect() const { return _rect; }
  /// What it covers of the screen.
  Rect ScreenRect() const;
  bool ContainsScreenPoint(Vec2 point) const;

  Vec2 Size() const { return _rect.size; }
  float Width() const { return _rect.size.x; }
  float Height() const { return _rect.size.y; }
  void SetSize(Vec2 size) { SetSizeDelta(_sizeDelta + size - _rect.size); }
  void SetWidth(float width) { SetSize({width, Height()}); }
  void SetHeight(float height) { SetSize({Width(), height}); }
  /// Its size beyond what the anchors span: simply its size, unless it is stretched.
  Vec2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vec2 delta);

  /// From the anchors to the pivot.
  Vec2 AnchoredPosition() const { return Vec2(GetObject().LocalPosition()) - _anchorPoint; }
  void SetAnchoredPosition(Vec2 position);
  void SetAnchoredX(float x) { SetAnchoredPosition({x, AnchoredPosition().y}); }
  void SetAnchoredY(float y) { SetAnchoredPosition({AnchoredPosition().x, y}); }

  // Changing either of these keeps the anchored position, so the rectangle moves.
  Vec2 Pivot() const { return _pivot.point; }
  void SetPivot(Vec2 pivot);
  const Anchors& GetAnchors() const { return _anchors; }
  void SetAnchors(const Anchors& anchors);

 private:
  void OnLoaded() override { Refresh(); }
  void OnFieldChanged() override { Refresh(); }
  void OnParentChanged(Keep keep) override;

  /// The part of the parent's rectangle between the anchors.
  Rect AnchorSpan() const;
  void Refresh();
  static void RefreshChildren(const Object& parent);

  Anchors _anchors;
  Alignment _pivot;
  Vec2 _sizeDelta{0};
  // Authored ways to place it, dropped once they are carried out.
  std::optional<Vec2> _at;
  std::optional<Vec4> _margin;
  /// In the parent's space. A field, so that a copy knows what its position was measured from.
  Vec2 _anchorPoint{0};
  Rect _rect;
};

}  // namespace engine
