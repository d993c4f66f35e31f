#pragma once

#include "engine/canvas/canvas_element.h"

namespace engine {

/// The root of a tree of interface objects. It covers the screen, so the world position of anything on it is its
/// screen point. Inside another canvas it only gives its subtree another sorting order.
class Canvas : public CanvasElement {
 public:
  static void Describe(Schema<Canvas>& schema);

  /// The enabled canvases that lie in no other, oldest first.
  static std::vector<Canvas*> Roots();

  bool IsRoot() const;
  /// Higher orders are drawn over lower ones.
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  void Affect(CanvasState& state) const override { state.sortingOrder = _sortingOrder; }

 private:
  void OnLoaded() override;
  void OnEnable() override;
  void OnDisable() override;

  int _sortingOrder = 0;
};

/// Fades its subtree, or takes it out of the pointer's reach.
class CanvasGroup : public CanvasElement {
 public:
  static void Describe(Schema<CanvasGroup>& schema);

  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }
  /// Buttons that are not interactable still stop the pointer, but do nothing.
  void SetInteractable(bool interactable) { _interactable = interactable; }
  void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

  void Affect(CanvasState& state) const override;

 private:
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
};

/// While it is disabled, the pointer passes through its whole subtree.
class Raycaster : public Component {};

/// Shows, and lets the pointer reach, only the part of its subtree that lies inside its rectangle.
class Mask : public CanvasElement {
 public:
  void Affect(CanvasState& state) const override;
};

}  // namespace engine
