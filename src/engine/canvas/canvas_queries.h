#pragma once

#include <vector>

#include "engine/canvas/button.h"
#include "engine/canvas/text.h"

// What a player could tap and read right now, for tests and tools. Both list back to front.
namespace engine {

struct ReachableButton {
  Ref<Button> button;
  /// A screen point at which a tap clicks it.
  Vec2 point;
};

struct VisibleText {
  Ref<Text> text;
  /// False when it overflows its box or the screen.
  bool fits;
  /// Where its lines are drawn, in screen units.
  Rect area;
};

std::vector<ReachableButton> ReachableButtons();
std::vector<VisibleText> VisibleTexts();

}  // namespace engine
