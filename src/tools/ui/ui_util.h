#pragma once

#include "engine/canvas/pointer.h"
#include "engine/scene/calls.h"
#include "tools/prelude.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace tools {

/// A point on the very edge is not on the screen.
namespace UiUtil {

/// For a viewport point, and for a screen point.
inline bool IsOnScreen(Vec2 position) { return position.x > 0 && position.x < 1 && position.y > 0 && position.y < 1; }
bool IsScreenPointOnScreen(Vec2 position);

}  // namespace UiUtil

namespace RectTransformExtensions {

/// That of the nearest canvas; logs an error and gives 0 when there is none.
int GetParentCanvasSortingOrder(const engine::RectTransform& rectTransform, bool ignoreSelf);
std::vector<Ref<Object>> GetChildren(const engine::RectTransform& t);

}  // namespace RectTransformExtensions

/// For scripts that run from right to left.
namespace RTLHelper {

/// The Hebrew letters up to the end of the Arabic block.
inline constexpr char16_t FIRST_RTL_CHARACTER_NUMBER = 1488;
inline constexpr char16_t LAST_RTL_CHARACTER_NUMBER = 1791;

inline bool IsRTLChar(char32_t c) { return c >= FIRST_RTL_CHARACTER_NUMBER && c <= LAST_RTL_CHARACTER_NUMBER; }
/// Reverses the whole text when its first character is such a one.
std::string ReverseIfRTL(std::string input);

}  // namespace RTLHelper

namespace TimerTextUtil {

/// Shows the game time since `startTime` as minutes and seconds, for as long as the text exists.
Routine RunStopwatch(Ref<engine::Text> text, double startTime);

}  // namespace TimerTextUtil

/// Takes a click without taking the drags of the scroll view around it.
class ClickableScrollRectItem : public Component, public engine::ClickHandler {
 public:
  static void Describe(Schema<ClickableScrollRectItem>& schema);

 private:
  void OnPointerClick(const engine::PointerEvent&) override { _onPointerClicked.Invoke(); }

  engine::Calls _onPointerClicked;
};

}  // namespace tools
