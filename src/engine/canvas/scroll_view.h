#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/pointer.h"

namespace engine {

/// A window on a larger child that the player drags about. It glides on after a flick and springs back from its ends,
/// on real time. Content smaller than the window rests at its top left.
class ScrollView : public Mask, public DragHandler {
 public:
  static void Describe(Schema<ScrollView>& schema);

  Ref<RectTransform> Content() const { return _content; }
  void StopMovement() { _velocity = Vec2(0); }
  /// Brings a descendant of the content as near to the middle of the window as the ends allow.
  void ScrollTo(const Object& item);
  /// The nearest local position to this one at which the content leaves no gap.
  Vec2 Bounded(Vec2 position) const;

  bool Catches(Vec2 point) const override { return GetRect().ContainsScreenPoint(point); }

 private:
  void OnLateFrame() override;
  void OnDisable() override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent&) override { _dragging = false; }

  Vec2 Axes() const { return {_horizontal, _vertical}; }
  Vec2 ContentPosition() const { return _content->GetObject().LocalPosition(); }
  void MoveContent(Vec2 position);

  Ref<RectTransform> _content;
  bool _horizontal = false;
  bool _vertical = true;
  bool _inertia = true;
  bool _dragging = false;
  Vec2 _positionAtPress{0};
  Vec2 _velocity{0};
};

}  // namespace engine
