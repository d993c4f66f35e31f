#pragma once

#include "engine/canvas/pointer.h"
#include "tools/prelude.h"

namespace engine {
class RectTransform;
}

namespace game {

/// Makes the horizontal scroll view of its object turn by whole pages.
class ScrollPageTool : public Component, public engine::DragHandler {
 public:
  static void Describe(Schema<ScrollPageTool>& schema);

  void OnBeginDrag(const engine::PointerEvent& event) override;
  void OnEndDrag(const engine::PointerEvent& event) override;
  /// `isRight` turns to the page on the right; there is none beyond the content's ends.
  void MoveMapPage(bool isRight);
  void MoveBack();

 private:
  void OnCreate() override;
  void GlideTo(float x, float seconds);

  Ref<engine::RectTransform> mapBG;
  /// Where the content rests on the current page.
  float startingPosX = 0;
  float beginDragPos = 0;
};

/// Sizes the cells of its object's grid to two across on a tall screen, and three on any other.
class autoGrid : public Component {
 public:
  static float getHeightMilsWidth();

 private:
  void OnFirstFrame() override;
};

/// Takes the left or the right half of its parent.
class sethalfSize : public Component {
 public:
  enum class AlinType { eLeft, eRight };

  static void Describe(Schema<sethalfSize>& schema);

 private:
  void OnFirstFrame() override;

  AlinType type = AlinType::eLeft;
};

}  // namespace game
