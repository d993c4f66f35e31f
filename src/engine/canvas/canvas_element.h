#pragma once

#include "engine/canvas/rect_transform.h"

namespace engine {

class Painter;

/// What an object on the canvas inherits from the elements on itself and on its ancestors.
struct CanvasState {
  /// Applied after the object's own placement, to its look only: how a pressed button sinks.
  Mat4 effect{1};
  float alpha = 1;
  float saturation = 1;
  std::optional<Rect> clip;
  int sortingOrder = 0;
  bool takesPointer = true;
  bool interactable = true;
};

/// A component that takes part in the canvas: it may change how its subtree shows, paint, or catch the pointer.
class CanvasElement : public Component {
 public:
  /// Its object's; one that has none gets one that fills its parent.
  RectTransform& GetRect() const;

  virtual void Affect(CanvasState&) const {}
  virtual void Draw(Painter&) const {}
  /// Whether the pointer at that screen point stops here.
  virtual bool Catches(Vec2) const { return false; }

 protected:
  void OnLoaded() override { GetRect(); }

 private:
  mutable Ref<RectTransform> _rect;
};

/// An element that shows something in a colour. It lets the pointer through unless it is a raycast target.
class Graphic : public CanvasElement {
 public:
  static void Describe(Schema<Graphic>& schema);

  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  void SetAlpha(float alpha) { _color.a = alpha; }
  void SetRaycastTarget(bool catches) { _raycastTarget = catches; }

  void Draw(Painter& painter) const override = 0;
  bool Catches(Vec2 point) const override { return _raycastTarget && GetRect().ContainsScreenPoint(point); }

 private:
  Color _color;
  bool _raycastTarget = false;
};

}  // namespace engine
