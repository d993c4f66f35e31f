/*
 * Gathers small interface helpers that share no state: screen tests, canvas lookups, text
 * reversal, a stopwatch routine and a click component.
 */
#include "tools/ui/ui_util.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "tools/format/string_util.h"
#include "tools/format/time_format.h"

namespace tools {

// Dividing by the screen size turns pixels into the 0 to 1 range.
bool UiUtil::IsScreenPointOnScreen(Vec2 position) { return IsOnScreen(position / engine::kScreenSize); }

int RectTransformExtensions::GetParentCanvasSortingOrder(const engine::RectTransform& rectTransform, bool ignoreSelf) {
  Object& element = rectTransform.GetObject();
  // Starting at the parent leaves out a canvas on the element itself; a root element then has
  // nowhere to start.
  const Ref<Object> start = ignoreSelf ? element.Parent() : element;
  if (!start) {
    engine::LogError("Parent is null for {0}", element.Name());
    return 0;
  }
  if (const auto canvas = start->GetComponentInParent<engine::Canvas>()) return canvas->SortingOrder();
  engine::LogError("Tried to get Canvas for {0} but it doesn't exist", element.Name());
  return 0;
}

std::vector<Ref<Object>> RectTransformExtensions::GetChildren(const engine::RectTransform& t) {
  return t.GetObject().Children();
}

std::string RTLHelper::ReverseIfRTL(std::string input) {
  std::u16string units = StringUtil::Utf8ToUtf16(input);
  if (units.empty() || !IsRTLChar(units.front())) return input;
  std::ranges::reverse(units);
  // A character that takes two units must keep them in order.
  const auto isSecondHalf = [](char16_t unit) { return (unit & 0xFC00) == 0xDC00; };
  // After the reversal such a pair stands second half first. Swapping restores it, and the extra
  // step keeps the loop from touching the pair again.
  for (size_t i = 0; i + 1 < units.size(); ++i) {
    if (!isSecondHalf(units[i])) continue;
    std::swap(units[i], units[i + 1]);
    ++i;
  }
  return StringUtil::Utf16ToUtf8(units);
}

Routine TimerTextUtil::RunStopwatch(Ref<engine::Text> text, double startTime) {
  while (text) {
    // Worked out afresh from the clock, so late wake-ups do not add up.
    text->SetText(TimeSpanUtil::GetMinutesFormattedTime(Time::Now() - startTime));
    co_await engine::Seconds(1);
  }
}

void ClickableScrollRectItem::Describe(Schema<ClickableScrollRectItem>& schema) {
  schema.Field("_onPointerClicked", &ClickableScrollRectItem::_onPointerClicked);
}

}  // namespace tools
