/*
 * Checks forms and small UI effects on scenes built from inline templates rather than in the
 * running game. The FormsTest cases open, close and replace forms through FormBase's static calls,
 * using templates registered by the fixture. The UiTest cases build an object with the component
 * under test and move time on with Step and Wait. Several set the time scale to zero or change it
 * midway to tell real time from game time.
 */
#include "engine/canvas/canvas_queries.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_view.h"
#include "engine/input/input.h"
#include "tests/ui/ui_test.h"
#include "tools/ui/text_adapter.h"
#include "ui/forms/auto_pause.h"
#include "ui/forms/flourishes.h"
#include "ui/forms/form_base.h"
#include "ui/forms/progress_bar.h"
#include "ui/forms/text_effects.h"
#include "ui/forms/ui_behaviour.h"

namespace game {
namespace {

using engine::RectTransform;
using testing::ElementsAre;
using testing::IsEmpty;

class FormsTest : public UiTest {
 protected:
  FormsTest() {
    // Popup inherits its Panel and holds time through AutoPause, Plain has nothing to animate, and
    // Animated closes through an Animator with a "show" parameter. Closing is tested on all three.
    AddTemplate("UI/Popup", "{extends: UI/Kit/Popup, FormBase: {}, AutoPause: {}}");
    AddTemplate("UI/Plain", "FormBase:");
    AddAnimations("shown", "{parameters: {show: Bool}, states: {Rest: ~}}");
    AddTemplate("UI/Animated", "{FormBase: {}, Animator: {animations: shown}}");
  }
};

TEST_F(FormsTest, AFormOpensOnceHoldsTimeAndIsDestroyedAfterClosing) {
  const Ref<FormBase> form = FormBase::ShowForm("Popup");
  FormBase::ShowForm("Plain");
  EXPECT_EQ(FormBase::ShowForm("Popup"), form);
  EXPECT_FALSE(FormBase::ShowForm("Missing"));
  EXPECT_THAT(FormBase::OpenForms(), ElementsAre("Popup", "Plain"));
  Wait(0.5);
  EXPECT_EQ(form->GetObject().Find("Panel")->LocalScale(), Vec3(1));
  // Popup still holds time here, so asking to resume must leave the scale at 0.
  AutoPause::ResumeUnlessHeld();
  EXPECT_EQ(Time::Scale(), 0);

  engine::ReachableButtons().at(0).button->Click();
  FormBase::CloseForm("Plain");
  EXPECT_THAT(FormBase::OpenForms(), IsEmpty());
  EXPECT_THAT(engine::ReachableButtons(), IsEmpty());
  Wait(0.5);
  // OpenForms drops a form as soon as it is closed, but its object stays under the layer until the
  // closing animation ends, hence the wait before counting children.
  EXPECT_EQ(FormBase::GetLayer("Forms")->ChildCount(), 0);
  EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(FormsTest, AFormShownAgainWhileClosingStays) {
  for (const char* name : {"Popup", "Plain", "Animated"}) {
    FormBase::ShowForm(name);
    Wait(0.5);
    FormBase::CloseForm(name);
    const Ref<FormBase> again = FormBase::ShowForm(name);
    // Two seconds outlast the closing that was under way, so a leftover destroy would show up as
    // an empty Ref. The later close then proves that the form can still go.
    Wait(2);
    ASSERT_TRUE(again && again->IsEnabled()) << name;
    again->OnCloseUI();
    Wait(1.6);
    EXPECT_FALSE(again) << name;
  }
}

TEST_F(FormsTest, APageReplacesTheOneBefore) {
  const Ref<FormBase> first = FormBase::ShowPage("Plain");
  const Ref<FormBase> second = FormBase::ShowPage("Popup");
  Step();
  EXPECT_FALSE(first);
  // An empty name opens nothing, yet it still closes the current page.
  EXPECT_FALSE(FormBase::ShowPage(""));
  EXPECT_FALSE(second->IsEnabled());
}

TEST_F(UiTest, ABehaviourHearsOfEachChangeOnce) {
  struct Listener : vqutil::ui::UIBehaviour {
    bool OnShow(bool flag) override { return heard.push_back(flag), true; }
    std::vector<bool> heard;
  };
  auto& behaviour = Make<Listener>();
  Step();
  behaviour.hide();
  behaviour.hide();
  EXPECT_FALSE(behaviour.updateLocalization());
  behaviour.show();
  // The first true comes from the Step after creation. The second hide adds nothing, because the
  // state did not change.
  EXPECT_THAT(behaviour.heard, ElementsAre(true, false, true));
}

TEST_F(UiTest, ADelayedPopKeepsItsScaleWhenInterrupted) {
  Object& host = Add("{UIDelayShow: {target: Prize, delay: 1}, children: [{name: Prize, scale: 2}]}");
  Wait(0.3);
  EXPECT_LT(host.Child(0).LocalScale().x, 0.1);
  // Interrupted while the prize is still almost at zero scale. Taking that as its normal size on
  // the second run would lose the authored scale of 2.
  host.SetActive(false);
  host.SetActive(true);
  Wait(1.1);
  EXPECT_EQ(host.Child(0).LocalScale(), Vec3(2));
}

TEST_F(UiTest, BlinkingAndRockingEndAtRestOnRealTime) {
  Time::SetScale(0);
  Object& host = Add("{UIFlashTween: {flashObj: Lamp}, children: [{name: Lamp}, {UIRoateTween: {runLife: 2}}]}");
  std::string lamp;
  Wait(0.5);
  // Samples fall in the middle of each second, away from the switching moments. The lamp is lit
  // for one sample in six over five rounds, 30 samples, and then stays lit.
  for (int second = 0; second < 32; ++second, Wait(1)) lamp += host.Child(0).IsActive() ? '#' : '.';
  EXPECT_EQ(lamp, "#.....#.....#.....#.....#.....##");
  EXPECT_NEAR(host.Child(1).LocalEuler().z, 348, 0.01);
}

TEST_F(UiTest, EachFlourishWaitsOnItsOwnClock) {
  Object& host = Add(R"(
    DelayActive: {delayObject: [Late, ~], delayTime: 1}
    delayHide: {go: Streak, delay: 0.5}
    children: [{name: Late}, {name: Streak, rect: {at: [-200, 0]}, Image: {}, UIGlosser: {}}])");
  Object& streak = host.Child(1);
  Time::SetScale(0);
  Step();
  host.GetComponent<delayHide>()->trigger();
  GenericAnimations::FadeUIImage(streak.GetComponent<engine::Image>(), 0.25f, 0.3f);
  streak.GetComponent<UIGlosser>()->Gloss();
  EXPECT_FALSE(host.Child(0).IsActive());
  // At scale 0 only the one-second DelayActive may finish. The hide and the gloss run on game
  // time, so the streak is still visible at its starting -200.
  Wait(1.1);
  EXPECT_TRUE(host.Child(0).IsActive() && streak.IsActive());
  EXPECT_EQ(streak.LocalPosition().x, -200);

  Time::SetScale(1);
  Wait(0.6);
  EXPECT_FALSE(streak.IsActive());
  EXPECT_EQ(streak.LocalPosition().x, 200);
  EXPECT_EQ(streak.GetComponent<engine::Image>()->GetColor().a, 0.25f);
}

TEST_F(UiTest, AFlashingLabelEndsInItsOwnColour) {
  const auto text = Add("{Text: {color: '#00ff00'}, TextAdapter: {}}").GetComponent<tools::TextAdapter>();
  const auto flashing = text->StartRoutine(TextTweenEffects::TweenFlashColor(text, engine::kBlack, 0.2f, 3));
  Wait(1.05);
  EXPECT_LT(text->color().g, 0.9);
  Wait(0.4);
  EXPECT_FALSE(flashing.IsRunning());
  EXPECT_EQ(text->color(), (Color{0, 1, 0}));
}

TEST_F(UiTest, ABarIsEmptyWithoutATotalAndGetsItsColourBack) {
  Object& object = Add("{Image: {color: '#00ff00'}, ProgressBar: {_fill: .}}");
  const auto image = object.GetComponent<engine::Image>();
  const auto bar = object.GetComponent<ProgressBar>();
  bar->SetProgress(-1);
  // The repeated call catches a bar that would store its already changed colour as the one to
  // restore.
  bar->SetProgress(-1);
  EXPECT_EQ(image->FillAmount(), 1);
  bar->SetProgress(3, 0);
  EXPECT_EQ(image->FillAmount(), 0);
  EXPECT_EQ(image->GetColor(), (Color{0, 1, 0}));
}

TEST_F(UiTest, ASwipeTurnsOnePageOrSnapsBack) {
  const auto pages = Add(R"(
    rect: {size: [950, 900]}
    ScrollView: {content: Pages, horizontal: true, vertical: false}
    ScrollPageTool:
    children: [{name: Pages, rect: {anchor: left, pivot: left, size: [2850, 900]}}])")
                         .GetComponent<engine::ScrollView>()
                         ->Content();
  // Pages are 950 wide and the content holds three, so the rests are 0, -950 and -1900. A drag of
  // 300 snaps back and 301 turns the page; 900 on the last page goes nowhere. Each swipe starts
  // from where the previous one came to rest.
  for (const auto& [swipe, rest] : {std::pair(300, 0), {301, -950}, {400, -1900}, {900, -1900}, {-400, -950}}) {
    const float start = swipe > 0 ? 1000 : 100;
    engine::Input::QueuePointerPress({start, 960});
    Step();
    engine::Input::QueuePointerMove({start - swipe, 960});
    Step();
    engine::Input::QueuePointerRelease();
    Wait(0.6);
    EXPECT_EQ(pages->AnchoredPosition().x, rest) << swipe;
  }
}

TEST_F(UiTest, LayoutHelpersShareOutTheirRoom) {
  Object& parent = Add(R"(
    rect: {size: [1000, 100]}
    GridLayout: {cellSize: [100, 150], enabled: false}
    autoGrid:
    children: [{rect: {}, sethalfSize: {type: eLeft}}])");
  Step();
  // The cell grows threefold in both directions, 100x150 to 300x450, keeping its shape. The child
  // takes the left half of 1000: 500 wide, with its centre at -250.
  EXPECT_EQ(parent.GetComponent<engine::GridLayout>()->CellSize(), Vec2(300, 450));
  EXPECT_EQ(RectTransform::Of(parent).Height(), 1000);
  EXPECT_EQ(RectTransform::Of(parent.Child(0)).Width(), 500);
  EXPECT_EQ(RectTransform::Of(parent.Child(0)).AnchoredPosition().x, -250);
}

}  // namespace
}  // namespace game
