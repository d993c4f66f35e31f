/*
 * Checks small interface parts one at a time, some on an empty canvas and some inside a running
 * game. The canvas tests build an object from a line of YAML, step the engine and read the
 * component's state; the others start the game first because they need its camera, enemies,
 * progress or device calls. Many components do their set-up in the frames after they are added, so
 * the steps before a check matter.
 */
#include "battle/enemies/damageable.h"
#include "battle/enemies/merge_enemy.h"
#include "core/economy/material.h"
#include "engine/assets/templates.h"
#include "engine/canvas/button.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scenes.h"
#include "tests/ui/offers_test.h"
#include "tests/ui/ui_test.h"
#include "ui/forms/flourishes.h"
#include "ui/forms/looping_tweens.h"
#include "ui/forms/small_widgets.h"
#include "ui/screens/shop_form.h"
#include "ui/screens/store_popup.h"
#include "ui/tutorial/dimming_frames.h"
#include "ui/tutorial/spotlight.h"
#include "ui/tutorial/tips.h"
#include "ui/tutorial/tutorial_manager.h"

namespace game {
namespace {

using WidgetsTest = UiTest;
using WidgetsInPlayTest = OffersTest;

// A pane counts only while enabled, so a frame that is switched off dims nothing even where its
// images still lie.
bool Dims(const DimmingFrame& frame, Vec2 point) {
  return std::ranges::any_of(frame.bgs, [&](auto& image) { return image->IsEnabled() && image->Catches(point); });
}

TEST_F(WidgetsTest, ABoxIsShutAgainEachTimeItShowsAndRocksInBursts) {
  Object& box = Add(R"({Image: {}, BoxAnime: {box: ".", boxImage: [icons/chest, icons/gift]},
                        UIRoateTween: {}, BoxMoveAnim: {stopTime: 1, playTime: 1}})");
  const engine::Image& image = *box.GetComponent<engine::Image>();
  // Keeps the sprite shown at the start, the shut box, to compare with after the object is hidden
  // and shown.
  const engine::Sprite shut = image.GetSprite();
  box.GetComponent<BoxAnime>()->ChangeImage();
  EXPECT_NE(image.GetSprite(), shut);
  box.SetActive(false);
  box.SetActive(true);
  EXPECT_EQ(image.GetSprite(), shut);

  // The half second puts each check in the middle of a phase: at 0.5 the box rocks, at 1.5 it
  // rests and at 2.5 it rocks again.
  Wait(0.5);
  for (const bool rocks : {true, false, true}) {
    EXPECT_EQ(box.GetComponent<UIRoateTween>()->IsEnabled(), rocks);
    Wait(1);
  }
}

TEST_F(WidgetsTest, AFrameAndASpotlightLeaveTheirTargetClear) {
  auto& frame = *Add("{BgGray2D: {scale: 2}}").GetComponent<BgGray2D>();
  // The bounds reach 50 from the centre (300, 500), and the scale of 2 makes that 100. The clear
  // area is thus 200 to 400 across and 400 to 600 up: (390, 410) is just inside and (410, 500)
  // just outside. The call has to come before the first step.
  frame.initBeforeStart({300, 500, 0}, {250, 450, 0}, {350, 550, 0});
  Object& spot = Add(R"({rect: {at: [100, -200]}, MaskSize: {}, maskTest: {masksize: "."}})");
  Step(2);
  // The YAML gives MaskSize no position, so this value was taken from the object's own rect.
  EXPECT_EQ(spot.GetComponent<MaskSize>()->screenPos, Vec2(100, -200));
  EXPECT_FALSE(Dims(frame, {390, 410}));
  EXPECT_TRUE(Dims(frame, {410, 500}));
  frame.SetEnabled(false);
  EXPECT_FALSE(Dims(frame, {410, 500}));
}

TEST_F(WidgetsInPlayTest, AFrameOnTheFieldFollowsTheCamera) {
  Begin();
  Object& target = Object::Create("Target");
  target.SetPosition({0, 0, 20});
  target.AddComponent<engine::SpriteRenderer>().size = {2, 2};
  const auto& frame = target.AddComponent<BgGray3D>();
  game->Step(2);
  // The target stands in the world and the panes on the screen, so its position goes through the
  // camera before the two are compared.
  const Vec2 center(engine::Camera::Main()->WorldToScreen(target.Position()));
  EXPECT_FALSE(Dims(frame, center));
  EXPECT_TRUE(Dims(frame, center + Vec2(300, 0)));
}

TEST_F(WidgetsTest, PlatformWidgetsTakeTheDesktopForNotAndroid) {
  // The object has no Animator, so MultiplatformUIState must also load and run without one.
  Object& label =
      Add("{Text: {}, MultiplatformText: {_iosText: Other, _androidText: Android}, MultiplatformUIState: {}}");
  Step();
  EXPECT_EQ(label.GetComponent<engine::Text>()->GetText(), "Other");
}

// A trigger that the code sets by its name must be one of its animator's parameters, or the template fails to load at
// the component's line, as the build's check loads it.
TEST_F(WidgetsTest, ATriggerThatTheCodeSetsIsOneOfItsAnimatorsParameters) {
  // The plain set lacks every trigger the cases need and the full set has them all, so each
  // component is loaded once to fail and once to succeed.
  AddAnimations("plain", "parameters: {Other: Trigger}");
  AddAnimations("full", "parameters: {Android: Trigger, Continue: Trigger, Landed: Trigger}");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"MultiplatformUIState: {}", "there is no parameter 'Android'"},
      {"AnimatonEvent: {}", "there is no parameter 'Continue'"},
      {"Example: {_anim: ., _trigger: Landed}", "there is no parameter 'Landed'"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto& [component, fault] = cases[i];
    for (const std::string animations : {"plain", "full"}) {
      SCOPED_TRACE(component + " on " + animations);
      // Each pair gets a path of its own, such as Trigger0plain, so no load can meet a template
      // from an earlier round.
      const std::string path = fmt::format("Trigger{}{}", i, animations);
      AddTemplate(path, fmt::format("name: X\nAnimator: {{animations: {}}}\n{}", animations, component));
      // Stays empty when the load succeeds, which is what the full set expects.
      std::string said;
      try {
        engine::LoadTemplate(path);
      } catch (const std::exception& error) {
        said = error.what();
      }
      if (animations == "full") {
        EXPECT_EQ(said, "");
      } else {
        EXPECT_THAT(said, testing::AllOf(testing::HasSubstr(path + ":3:"), testing::HasSubstr(fault)));
      }
    }
  }
}

TEST_F(WidgetsInPlayTest, ALinkButtonBindsItself) {
  Begin();
  Object& link = Object::Create("Link", *engine::FindObject("Canvas"));
  auto& button = link.AddComponent<engine::Button>();
  link.AddComponent<LinkButton>();
  // The link attaches itself to the button during these frames, so a click before them could go
  // unheard. Exactly one call also shows that it attached only once.
  game->Step(2);
  button.Click();
  EXPECT_EQ(CallsTo("device", "OpenUrl").size(), 1u);
}

TEST_F(WidgetsTest, ATipCallsBackAtItsNextHidingOnly) {
  auto& tip = *Add("{BeginnerTip2: {root: Bubble}, children: [{name: Bubble}]}").GetComponent<BeginnerTip2>();
  int hidings = 0;
  // Set once for two showings: the first hiding uses the callback up, so the count stays at 1.
  tip.hideCallBack = [&] { ++hidings; };
  for (int press = 0; press < 2; ++press) {
    tip.show();
    Step(2);
    EXPECT_TRUE(tip.isShow());
    engine::Input::QueuePointerPress({10, 10});
    Step();
    // The release is only queued here and waits for the next step, so the press alone has hidden
    // the tip.
    engine::Input::QueuePointerRelease();
    EXPECT_FALSE(tip.isShow());
  }
  EXPECT_EQ(hidings, 1);
}

TEST_F(WidgetsTest, TheGemOfferOpensAndCloses) {
  auto& offer = *Add("{active: false, GemShopPopup: {}}").GetComponent<GemShopPopup>();
  offer.Open("test", false);
  EXPECT_EQ(GemShopPopup::instance(), &offer);
  offer.Close();
  EXPECT_FALSE(offer.GetObject().IsActive());
}

TEST_F(WidgetsInPlayTest, TheTutorialCanFellTheFirstZombie) {
  SeedProgress(R"({"WaveLevel": 5, "_HighestUpgradeLevel": 5})");
  StartPlaying();
  const auto waves = MergeEnemyManager::instance();
  ASSERT_TRUE(WaitUntil([&] { return bool(waves->FindCanAttakeOne()); }));
  // Holds on to this enemy, because after the shot the same search could return another one or
  // none.
  const Ref<MergeEnemy> first = waves->FindCanAttakeOne();
  TutorialManager::instance->OneShotEnemy();
  // The shot lands with a delay, so the life is read only after a little more than a second. It
  // may fall below zero.
  game->Wait(1.1);
  EXPECT_LE(first->GetDamageable().CurrentLife, 0);
}

TEST_F(WidgetsInPlayTest, SmallPrizesPayWhatTheyAnnounce) {
  Begin();
  // The prizes are drawn at random, so the test compares totals with the tips shown instead of
  // expecting a given prize. Forty rounds make it very likely that each kind turns up.
  for (int draw = 0; draw < 40; ++draw) {
    FormShop::NormalReward();
    FormShop::GrandReward();
  }
  const auto announced = [](const char* tip) { return std::ranges::count(*Common::getTips, tip); };
  const auto gemPrizes = announced("GOT 5 GEMS !");
  // Without a single gem prize the last check would prove nothing about paying gems.
  EXPECT_GT(gemPrizes, 0);
  EXPECT_EQ(Progress().item()[Material::kBuilder], announced("GOT MECHA MATERIAL !"));
  EXPECT_EQ(Progress().item()[Material::kSpace], announced("GOT SPACE MATERIAL !"));
  // Materials are counted at once, but gems are read only after a wait. Three gem prizes, for
  // example, must bring the starting 100 to 115.
  game->Wait(3);
  EXPECT_EQ(Progress().Gems, 100 + 5 * gemPrizes);
}

}  // namespace
}  // namespace game
