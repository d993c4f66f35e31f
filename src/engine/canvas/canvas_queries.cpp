/*
 * Answers both questions from a fresh walk of the canvases, so the results hold for the moment of
 * the call. A button is reachable if a hit test at one of its probe points leads back to it
 * through the same receiver search that the event system uses for clicks. A text is visible if
 * enough of its alpha is left and its lines overlap the part of the screen that its masks leave
 * open.
 */
#include "engine/canvas/canvas_queries.h"

#include "engine/canvas/canvas_walk.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/painter.h"
#include "engine/input/input.h"

namespace engine {
namespace {

constexpr float kVisibleAlpha = 0.02f;
/// Where to try a tap, as shares of a button's side: the middle first, then nearer its edges.
constexpr float kProbes[] = {0.5f, 0.25f, 0.75f, 0.04f, 0.96f};

Rect Window(const CanvasState& state) {
  const Rect screen{Vec2(0), kScreenSize};
  return state.clip ? Intersection(screen, *state.clip) : screen;
}

std::optional<Vec2> FindTapPoint(const std::vector<ShownElement>& elements, const ShownElement& button) {
  const Rect area = Intersection(button.element->GetRect().ScreenRect(), Window(button.state));
  if (area.size.x < 1 || area.size.y < 1) return {};
  for (const float y : kProbes) {
    for (const float x : kProbes) {
      // For an area at (100, 200) that is 80 by 40, the first two probes are (140, 220) and (120,
      // 220).
      const Vec2 point = area.min + area.size * Vec2(x, y);
      const ShownElement* hit = HitTest(elements, point);
      if (!hit || !hit->state.interactable) continue;
      // The hit may be a label inside the button, so the search climbs to the receiver. Something
      // else in front that takes clicks itself fails this probe.
      if (FindReceiver<ClickHandler>(hit->element->GetObject()) == &button.element->GetObject()) return point;
    }
  }
  return {};
}

}  // namespace

std::vector<ReachableButton> ReachableButtons() {
  std::vector<ReachableButton> buttons;
  const std::vector<ShownElement> elements = WalkCanvases();
  for (const ShownElement& shown : elements) {
    auto* button = dynamic_cast<Button*>(shown.element);
    if (!button || !button->IsInteractable()) continue;
    if (const std::optional<Vec2> point = FindTapPoint(elements, shown)) buttons.push_back({button, *point});
  }
  return buttons;
}

std::vector<VisibleText> VisibleTexts() {
  std::vector<VisibleText> texts;
  for (const ShownElement& shown : WalkCanvases()) {
    auto* text = dynamic_cast<Text*>(shown.element);
    if (!text || text->GetText().empty() || shown.state.alpha * text->GetColor().a < kVisibleAlpha) continue;
    const TextLayout& layout = text->Layout();
    const Rect lines{text->GetRect().LocalRect().min + layout.bounds.min, layout.bounds.size};
    const Rect area = Enclose(text->GetObject().WorldMatrix(), lines);
    if (!Overlap(area, Window(shown.state))) continue;

    // What a mask cuts off, as in a scrolled list, does not count as overflowing.
    const Rect unmasked = shown.state.clip ? Intersection(area, *shown.state.clip) : area;
    // One unit of slack on each side keeps text that just touches the screen's edge from counting
    // as overflowing.
    const Rect screen{Vec2(-1), kScreenSize + 2.0f};
    texts.push_back({text, layout.fits && screen.Contains(unmasked.min) && screen.Contains(unmasked.Max()), area});
  }
  return texts;
}

}  // namespace engine
