/*
 * Spawns small canvases from YAML and checks layout, input, visible texts and painting. Positions
 * are in screen units with the origin at the bottom left of a screen of 1080 by 1920, so its
 * middle is 540, 960. Pointer events are queued and take effect in the following Step, and layouts
 * also need a Step before their rectangles are read. Clicks are recorded by button name, which
 * lets a test see both what was hit and what was not.
 */
#include "engine/canvas/canvas.h"
#include "engine/assets/templates.h"
#include "engine/canvas/canvas_queries.h"
#include "engine/canvas/canvas_walk.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/painter.h"
#include "engine/canvas/scroll_view.h"
#include "engine/input/input.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CanvasTest : public support::EngineTest {
 protected:
  Object& Add(const std::string& yaml) { return Spawn(yaml, canvas); }
  RectTransform& RectNamed(const char* name) { return RectTransform::Of(*canvas.FindDescendant(name)); }

  // Subscribes to the buttons that exist now, so call it after adding them.
  void RecordClicks() {
    for (const Ref<Button>& button : canvas.GetComponentsInChildren<Button>()) {
      button->Clicked.Subscribe(nullptr, [this, name = button->GetObject().Name()] { clicks.push_back(name); });
    }
  }

  // Presses, moves in equal parts and releases, with a Step after each so that every event gets a
  // frame of its own. With 0 frames the loop is skipped and no move is sent, which makes it a tap.
  void Swipe(Vec2 from, Vec2 to, int frames = 6) {
    Input::QueuePointerPress(from);
    Step();
    for (int i = 1; i <= frames; ++i) {
      Input::QueuePointerMove(Lerp(from, to, float(i) / frames));
      Step();
    }
    Input::QueuePointerRelease();
    Step();
  }
  void Tap(Vec2 point) { Swipe(point, point, 0); }

  static std::vector<std::string> Reachable() {
    std::vector<std::string> names;
    for (const ReachableButton& found : ReachableButtons()) names.push_back(found.button->GetObject().Name());
    return names;
  }

  Object& canvas = Spawn("{name: Canvas, Canvas: {}, EventSystem: {}}");
  std::vector<std::string> clicks;
};

TEST_F(CanvasTest, RectanglesFollowTheirParentsAndTheirObjects) {
  Add(R"(
    name: Bar
    rect: {anchor: topEdge, at: [0, -100], size: [0, 200], margin: [40, 0, 40, 0]}
    children:
      - {name: Badge, rect: {anchor: right, pivot: right, at: [-10, 0], size: [100, 50]}}
      - {name: Back, Image: {}})");
  // The margins leave 1080 - 80 = 1000 of width, and the centre lies 100 below the top at 1820.
  // Back has no rect of its own and fills its parent.
  EXPECT_EQ(RectNamed("Bar").ScreenRect(), (Rect{{40, 1720}, {1000, 200}}));
  EXPECT_EQ(RectNamed("Back").ScreenRect(), RectNamed("Bar").ScreenRect());

  RectTransform& badge = RectNamed("Badge");
  // The right edge of Bar is at 1040, and the badge hangs 10 to the left of it.
  EXPECT_EQ(badge.Position(), Vec3(1030, 1820, 0));
  badge.GetObject().SetPosition({1000, 1820, 0});
  // Moving the object rewrites the anchored position: 1000 is 40 left of the edge at 1040.
  EXPECT_EQ(badge.AnchoredPosition(), Vec2(-40, 0));
  RectNamed("Bar").SetWidth(800);
  // Bar shrinks around its middle, so its right edge is now 940 and the badge, still 40 inside, is
  // at 900.
  EXPECT_EQ(badge.Position().x, 900);

  // A copy keeps its anchored position under another parent, unless it is given a place of its own.
  EXPECT_EQ(Instantiate(badge, canvas).Position(), Vec3(1040, 960, 0));
  EXPECT_EQ(Instantiate(badge, Vec3(7, 8, 0), kNoRotation, canvas).Position(), Vec3(7, 8, 0));
  const Rect before = RectNamed("Back").ScreenRect();
  // Changing the parent keeps the rectangle where it is on the screen, unlike a copy made under a
  // new parent.
  RectNamed("Back").GetObject().SetParent(canvas);
  EXPECT_EQ(RectNamed("Back").ScreenRect(), before);
}

TEST_F(CanvasTest, OnlyTheFrontmostUsableButtonIsClicked) {
  // Under spans 340 to 740 across and Over spans 640 to 840, so a tap at 700 lies on both, and one
  // at 540 on Under alone.
  Add("{name: Under, rect: {size: 400}, Button: {}}");
  Object& form = Add(R"(
    Raycaster: {}
    Image: {raycastTarget: true}
    children: [{name: Over, rect: {at: [200, 0], size: 200}, Button: {}}])");
  // Decoration lies in front of everything but is no raycast target, so it must not stop a tap.
  Add("{name: Decoration, Image: {}}");
  RecordClicks();

  EXPECT_THAT(Reachable(), ElementsAre("Over"));
  // The form's image takes this tap before Under can. The swipe after it starts on Over but ends
  // off it, so it is no click either.
  Tap({540, 960});
  Swipe({700, 960}, {100, 960});
  EXPECT_THAT(clicks, IsEmpty());
  EXPECT_TRUE(EventSystem::IsPointerOverUi());
  Tap({700, 960});

  // A button that cannot be used still blocks the tap, so Under is not clicked through it.
  form.GetComponentInChildren<Button>()->SetInteractable(false);
  Tap({700, 960});
  EXPECT_THAT(Reachable(), IsEmpty());

  // Without its raycaster the whole form lets pointers through, and the same tap now reaches
  // Under.
  form.GetComponent<Raycaster>()->SetEnabled(false);
  Tap({700, 960});
  EXPECT_THAT(clicks, ElementsAre("Over", "Under"));
  Tap({10, 10});
  EXPECT_FALSE(EventSystem::IsPointerOverUi());
}

// Later comes after Lifted and would cover it, but the higher sortingOrder of the inner canvas
// wins for both input and reachability.
TEST_F(CanvasTest, ASortingOrderLiftsASubtreeOverLaterOnes) {
  Add("{name: Lifted, Canvas: {sortingOrder: 1}, Toggle: {}}");
  Add("{name: Later, Button: {}}");
  Tap({540, 960});
  EXPECT_TRUE(canvas.GetComponentInChildren<Toggle>()->IsOn());
  EXPECT_THAT(Reachable(), ElementsAre("Lifted"));
}

TEST_F(CanvasTest, AListScrollsGlidesAndStopsAtItsEndWithoutClickingItsRows) {
  AddTemplate("Row", R"({params: {n: 0}, name: "Row${n}", rect: {size: [400, 200]}, Button: {}})");
  const Ref<ScrollView> view = Add(R"(
    rect: {size: [400, 400]}
    ScrollView: {content: Rows}
    children:
      - name: Rows
        rect: {anchor: topEdge, pivot: top}
        ListLayout: {spacing: 20, fit: true}
        children: [{extends: Row, each: [{n: 1}, {n: 2}, {n: 3}, {n: 4}, {n: 5}]}])")
                                   .GetComponent<ScrollView>();
  RecordClicks();
  Step();
  // Five rows of 200 and four gaps of 20 make 1080.
  EXPECT_EQ(view->Content()->Height(), 1080);
  // The view spans 760 to 1160 in height. Row2, from 740 to 940, is cut but still reachable, while
  // Row3 ends at 720.
  EXPECT_THAT(Reachable(), ElementsAre("Row1", "Row2"));
  // This tap lies on Row3 below the view, where clipping must keep it from being clicked.
  Tap({540, 600});

  Swipe({540, 800}, {540, 1100});
  // Right after the release the list is still short of 400; the glide carries it on.
  EXPECT_LT(view->Content()->AnchoredPosition().y, 400);
  Wait(2);
  // The end is the content's height less the view's, 1080 - 400 = 680, where Row5 fills 760 to 960
  // and takes the last tap.
  EXPECT_EQ(view->Content()->AnchoredPosition(), Vec2(0, 680));
  EXPECT_THAT(clicks, IsEmpty());
  Tap({540, 800});
  EXPECT_THAT(clicks, ElementsAre("Row5"));
}

TEST_F(CanvasTest, AGridWrapsSkipsHiddenCellsAndCentresItsLastRow) {
  Add(R"(
    rect: {size: [230, 500]}
    GridLayout: {cellSize: [100, 50], spacing: 10}
    children: [{name: A, rect: {}}, {active: false, rect: {}}, {name: B, rect: {}}, {name: C, rect: {pivot: top}}])");
  Step();
  // Two cells and a gap take 210 of the 230, so 10 is left on each side: the grid starts at 425
  // and A at 435.
  EXPECT_EQ(RectNamed("A").ScreenRect(), (Rect{{435, 1160}, {100, 50}}));
  EXPECT_EQ(RectNamed("B").ScreenRect().min, Vec2(545, 1160));
  // C is alone in its row and centred from 490 to 590. Its pivot at the top must not shift it.
  EXPECT_EQ(RectNamed("C").ScreenRect().min, Vec2(490, 1100));
}

TEST_F(CanvasTest, TextsReportOverflowOfTheirBoxOrTheScreen) {
  Add("{name: Fine, rect: {size: [300, 60]}, Text: {text: fine}}");
  Add("{name: Cramped, rect: {size: [40, 60]}, Text: {text: cramped}}");
  // The anchor puts the centre of this box on the left edge of the screen, so half of it is cut
  // off and it does not fit.
  Add("{name: AtEdge, rect: {anchor: left, size: [300, 60]}, Text: {text: edge}}");
  Add("{name: Away, rect: {at: [2000, 0], size: [300, 60]}, Text: {text: away}}");
  Add("{name: Faded, CanvasGroup: {alpha: 0}, Text: {text: faded}}");
  std::vector<std::pair<std::string, bool>> seen;
  for (const VisibleText& visible : VisibleTexts()) seen.emplace_back(visible.text->GetText(), visible.fits);
  // Away and Faded are missing from the list: a text wholly off the screen or fully transparent is
  // not visible at all.
  EXPECT_THAT(seen, ElementsAre(std::pair("fine", true), std::pair("cramped", false), std::pair("edge", false)));
}

TEST_F(CanvasTest, FillsCoverTheirShareAndShapesThatLieApartShareABatch) {
  Add("{rect: {at: [-300, 0], size: 100}, Image: {fill: Clockwise, fillAmount: 0.25}}");
  Add("{rect: {at: [0, 500], size: [400, 44]}, Image: {sprite: kit/bar_green, fill: Right, fillAmount: 0.5}}");
  Add("{rect: {at: [-300, 0], size: 100}, Image: {sprite: kit/circle}}");
  Add("{rect: {at: [-300, 0], size: 100}, Image: {fill: Up, fillAmount: 0.1}}");
  Painter painter;
  PaintCanvases(painter);

  // The bar and the circle share a batch. The last fill looks like the first but covers the
  // circle, so it must be painted after it and needs a third batch.
  ASSERT_EQ(painter.Batches().size(), 3u);
  // A quarter turn clockwise fills the upper right part, whose lower left corner is the image's
  // centre at 240, 960.
  EXPECT_NEAR(glm::distance(painter.Batches()[0].bounds.min, Vec2(240, 960)), 0, 0.01);
  // Half of the bar's 400 reaches from 340 to 540, and its top is at 1460 + 22.
  EXPECT_EQ(painter.Batches()[1].bounds.Max(), Vec2(540, 1482));
  EXPECT_EQ(painter.Batches()[2].bounds, (Rect{{190, 910}, {100, 10}}));

  // An alpha of fe is one step short of opaque, so what lies beneath still shows.
  Add("Image: {color: '#000000fe'}");
  PaintCanvases(painter);
  EXPECT_FALSE(painter.CoversScreen());
  Add("Image: {color: '#000000'}");
  PaintCanvases(painter);
  EXPECT_TRUE(painter.CoversScreen());
  // An image that is opaque and fills the screen makes the batches beneath it needless, so one is
  // left.
  EXPECT_EQ(painter.Batches().size(), 1u);
}

}  // namespace
}  // namespace engine
