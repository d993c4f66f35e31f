/*
 * Places canvas rectangles: a scroll view that settles on a page after a drag, a grid fitted to
 * the screen's shape, and a rectangle that takes half its parent. In the scroll view, startingPosX
 * is the rest position that all turns are measured from; the drag's length chooses between
 * MoveMapPage and MoveBack, and both end in GlideTo. The other two work once, on the first frame,
 * from the sizes they find then.
 */
#include "ui/forms/layout_widgets.h"

#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_view.h"
#include "engine/input/input.h"
#include "engine/tweens/tween.h"

namespace game {
namespace {

using engine::RectTransform;

constexpr float kPageWidth = 950;
constexpr float kTurningSwipe = 300;
constexpr float kTurnSeconds = 0.2f;
constexpr float kSnapBackSeconds = 0.1f;

constexpr float kTallScreen = 1.8f;
constexpr float kCellGap = 50;

}  // namespace

void ScrollPageTool::Describe(Schema<ScrollPageTool>& schema) {
  schema.Handler("MoveMapPage", &ScrollPageTool::MoveMapPage).Handler("MoveBack", &ScrollPageTool::MoveBack);
}

void ScrollPageTool::OnCreate() {
  mapBG = GetComponent<engine::ScrollView>()->Content();
  startingPosX = mapBG->AnchoredPosition().x;
}

void ScrollPageTool::OnBeginDrag(const engine::PointerEvent&) {
  // Unless a turn is under way, the content rests on a page, wherever its screen has put it.
  if (!engine::IsTweening(GetObject())) startingPosX = mapBG->AnchoredPosition().x;
  // A turn that is cut short has already stored its target in startingPosX, so the next turn
  // counts from that page and not from a point between two pages.
  engine::StopTweens(GetObject());
  beginDragPos = mapBG->AnchoredPosition().x;
}

void ScrollPageTool::OnEndDrag(const engine::PointerEvent&) {
  const float endDragPos = mapBG->AnchoredPosition().x;
  // Positive when the content went left: a drag from 0 to -400 gives 400, which is over 300 and
  // turns right, while one to -200 glides back.
  const float swipe = beginDragPos - endDragPos;
  std::abs(swipe) > kTurningSwipe ? MoveMapPage(swipe > 0) : MoveBack();
}

void ScrollPageTool::MoveMapPage(bool isRight) {
  const Vec2 place = mapBG->GetObject().LocalPosition();
  // Bounded takes a local position but the glide uses an anchored one, so their difference is
  // added before bounding and taken off after. With local x -100, anchored x 0 and a rest at 0, a
  // right turn asks for -1050 and, if within bounds, glides to -950.
  const float anchorX = place.x - mapBG->AnchoredPosition().x;
  const float wanted = anchorX + startingPosX + (isRight ? -kPageWidth : kPageWidth);
  GlideTo(GetComponent<engine::ScrollView>()->Bounded({wanted, place.y}).x - anchorX, kTurnSeconds);
}

void ScrollPageTool::MoveBack() { GlideTo(startingPosX, kSnapBackSeconds); }

void ScrollPageTool::GlideTo(float x, float seconds) {
  startingPosX = x;
  engine::StopTweens(GetObject());
  const auto move = [this](float value) {
    // Done at each step, so that the scroll view's own motion does not pull against the glide.
    GetComponent<engine::ScrollView>()->StopMovement();
    mapBG->SetAnchoredX(value);
  };
  engine::TweenValue(GetObject(), mapBG->AnchoredPosition().x, x, seconds, move).On(engine::Clock::Real);
}

float autoGrid::getHeightMilsWidth() { return engine::kScreenSize.y / engine::kScreenSize.x; }

void autoGrid::OnFirstFrame() {
  RectTransform& rect = RectTransform::Of(GetObject());
  engine::GridLayout& grid = *GetComponent<engine::GridLayout>();
  const bool tall = getHeightMilsWidth() > kTallScreen;
  const int columns = tall ? 2 : 3;
  const int rows = tall ? 3 : 2;
  // The gaps between columns come off first. On a tall screen a width of 1000 leaves (1000 - 50) /
  // 2 = 475 a cell; a cell of 100 by 200 then grows to 475 by 950, keeping its shape.
  const float cellWidth = (rect.Width() - kCellGap * (columns - 1)) / columns;
  grid.SetCellSize(grid.CellSize() * (cellWidth / grid.CellSize().x));

  // Every row brings a gap, the last one too: three rows of 950 make 3000.
  const float height = rows * (grid.CellSize().y + kCellGap);
  rect.SetHeight(height);
  rect.SetAnchoredY(-height);
}

void sethalfSize::Describe(Schema<sethalfSize>& schema) { schema.Field("type", &sethalfSize::type); }

void sethalfSize::OnFirstFrame() {
  const float whole = RectTransform::RectOf(*GetObject().Parent()).size.x;
  RectTransform& rect = RectTransform::Of(GetObject());
  rect.SetWidth(whole / 2);
  // With centred anchors and pivot, a parent 800 wide gives a half of 400 centred at -200 or 200.
  if (type == AlinType::eLeft) rect.SetAnchoredX(-whole / 4);
  if (type == AlinType::eRight) rect.SetAnchoredX(whole / 4);
}

}  // namespace game
