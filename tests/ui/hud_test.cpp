/*
 * Tests the HUD inside the running game: flying currency, the side bar, the cannon, the unlock
 * tip, the buy button and floating numbers. Most cases begin with StartAtStage, change
 * MergeProgress or tap a button, and then read texts, buttons and balances after a measured wait.
 * Balances and what is on screen can differ for a while, since currency is paid as its icons land.
 * The wave bar's formula is checked without starting a game.
 */
#include "battle/board/buy_button.h"
#include "core/data/common.h"
#include "core/progress/merge_progress.h"
#include "engine/assets/templates.h"
#include "engine/base/value.h"
#include "engine/canvas/text.h"
#include "engine/scene/scenes.h"
#include "engine/store/key_value_store.h"
#include "tests/play/play_test.h"
#include "ui/forms/form_base.h"
#include "ui/hud/button_fly_manager.h"
#include "ui/hud/floaters.h"
#include "ui/hud/flying_coin.h"
#include "ui/hud/flying_icons.h"
#include "ui/hud/side_bar.h"
#include "ui/hud/support_gun.h"
#include "ui/hud/unlock_tip.h"
#include "ui/hud/wave_progress.h"

namespace game {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class HudTest : public play::PlayTest {
 protected:
  /// With only first-level turrets no wave starts, so nothing but the test changes the balance.
  void StartAtStage(int stage) {
    // Zero gold makes the first turret too dear, which the buy button test relies on. The sign-in
    // time keeps the sign-in entry away; the side bar test clears it to bring that entry back.
    SeedProgress(
        fmt::format(R"({{"WaveLevel": {}, "curWave": 5, "_Gold": 0, "signInTime": "2030-01-15T08:00:00"}})", stage));
    StartPlaying();
  }
  static MergeProgress& Progress() { return MergeProgress::Instance(); }
  // The result is dereferenced at once, so the name must exist somewhere under the Canvas.
  static Object& Named(const char* name) { return *engine::FindObject("Canvas")->FindDescendant(name); }
};

TEST_F(HudTest, FlyingIconsPayTheirSharesAsTheyLandEvenWhileTimeIsHeld) {
  StartAtStage(1);
  Time::SetScale(0);
  std::vector<int> totals;
  MergeProgress::GemsChanged.Subscribe(nullptr, [&](int gems) { totals.push_back(gems); });
  const int objects = engine::Scenes::ObjectCount();

  Common::ChangeGems(25, true);
  Common::ChangeCoin(7, true);
  // Twelve steps are enough for the 7 coins to be paid but too few for the first gem share, even
  // though game time stands still.
  game->Step(12);
  EXPECT_EQ(Progress().Gems, 0);
  EXPECT_EQ(Progress().Gold(), 7);
  Common::ChangeCoin(1500, true);
  game->Wait(3);
  // The 25 gems arrive in ten payments, so the shares cannot all be equal whole numbers, yet they
  // must add up to exactly 25.
  EXPECT_EQ(totals.size(), 10u);
  EXPECT_EQ(Progress().Gems, 25);
  EXPECT_EQ(Progress().Gold(), 1507);
  EXPECT_TRUE(Shows("1.5K"));
  EXPECT_EQ(engine::Scenes::ObjectCount(), objects);
  // The handler refers to the local totals, and the event outlives this test, so it must be
  // removed before returning.
  MergeProgress::GemsChanged.Unsubscribe(nullptr);
}

TEST_F(HudTest, CurrencyInFlightIsNeverLostOrPaidTwice) {
  StartAtStage(1);
  Common::ChangeGems(100, true);
  game->Step(3);
  engine::FindComponent<GemImageMover>()->GetObject().Destroy();
  game->Step();
  // Destroying an icon pays its share of 10 at once instead of dropping it; the others are still
  // on their way.
  EXPECT_EQ(Progress().Gems, 10);
  game->SetPaused(true);
  const auto saved = engine::ParseJson(engine::Prefs().GetString(MergeProgress::kStoreKey));
  // Pausing saves the balance as if all icons had landed, so a game killed now loses nothing. The
  // live balance goes on rising with each landing and must not exceed 100 after resuming.
  EXPECT_EQ(saved.value()["Gems"].AsInt(), 100) << "saved as paid";
  EXPECT_LT(Progress().Gems, 100) << "and still shown on the way";
  game->SetPaused(false);
  game->Wait(3);
  EXPECT_EQ(Progress().Gems, 100);

  Common::ChangeCoin(1000, true);
  game->Step(3);
  // Restarts with the coins still in the air; the full 1000 must be there afterwards.
  Restart();
  EXPECT_EQ(Progress().Gems, 100);
  EXPECT_EQ(Progress().Gold(), 1000);
}

TEST_F(HudTest, EntriesAppearWithTheirFeaturesAndEveryTextFits) {
  StartAtStage(1);
  const char* later[] = {"CannonButton", "BuilderButton", "MapButton", "FireX2Cell", "AutoMergeCell", "SpinCell"};
  for (const char* entry : later) EXPECT_FALSE(drive::FindButton(entry)) << entry;

  Progress().SetWaveLevel(12);
  game->Wait(1);
  for (const char* entry : later) EXPECT_TRUE(drive::FindButton(entry)) << entry;
  EXPECT_FALSE(drive::FindButton("SignInCell"));
  for (const drive::TextState& text : drive::Texts()) EXPECT_TRUE(text.fits) << text.path;

  EXPECT_FALSE(drive::FindButton("AirGift"));
  // The gift is missing after 1 second, present after 61 and gone again by 87.
  game->Wait(60);
  EXPECT_TRUE(drive::FindButton("AirGift"));
  game->Wait(26);
  EXPECT_FALSE(drive::FindButton("AirGift"));
}

TEST_F(HudTest, ABoostIsFreeOnce) {
  StartAtStage(5);
  game->TapButton("CoinX2Cell");
  game->Wait(0.5);
  EXPECT_TRUE(Shows("04:59"));
  EXPECT_FALSE(Named("CoinX2Cell").Find("freeIcon")->IsActive());
  game->TapButton("CoinX2Cell");
  // A second free start would have put the remaining time at 300 or more.
  EXPECT_LT(Common::CM_CoinX2HoldTime(), 300);
}

TEST_F(HudTest, TheCannonFiresThenChargesByTheWallClock) {
  StartAtStage(2);
  const Ref<UISupportGun> cannon = UISupportGun::Instance;
  ASSERT_EQ(cannon->stat(), UISupportGun::State::Ready);
  game->TapButton("CannonButton");
  // Tapped again during the burst, the cannon is not yet cooling down, so the tap must not be
  // reported as one made too early.
  game->TapButton("CannonButton");
  EXPECT_THAT(Events(), Not(Contains("game_rocket_CD_click")));
  game->Wait(6.1);
  // Moves the wall clock alone. With the 6.1 seconds already waited, about 900 have passed since
  // the shot, which shows as half a charge.
  Time::JumpWallClock(894);
  game->Step();
  EXPECT_TRUE(Shows("50%"));
  game->TapButton("CannonButton");
  EXPECT_EQ(cannon->stat(), UISupportGun::State::CoolingDown);
  EXPECT_THAT(Events(), Contains("game_rocket_CD_click"));
}

TEST_F(HudTest, TheUnlockTipNamesTheNearestUnlockAndSlidesBack) {
  StartAtStage(20);
  game->Wait(8);
  game->TapButton("UnlockTip.OnClickTipBtn");
  game->Wait(0.3);
  EXPECT_TRUE(Shows("UNLOCK NEW MAPS") && Shows("2  LEVEL"));
  Progress().SetWaveLevel(2);
  // No step comes between the change of stage and the check, so the tip must rewrite its text
  // within SetWaveLevel.
  EXPECT_TRUE(Shows("UNLOCK NEW BOSS") && Shows("1  LEVEL"));
  Progress().SetWaveLevel(40);
  EXPECT_TRUE(Shows("UNLOCK NEW ZOMBIE") && Shows("100  LEVEL"));
  game->Wait(3.2);
  // Slid in is the resting state, in which the tip's text is no longer shown.
  EXPECT_TRUE(UnlockTip::instance->isSlideIn());
  EXPECT_FALSE(Shows("UNLOCK"));
}

TEST_F(HudTest, BuyLooksShortOfCoinsExactlyWhileTheyAreAndStillAnswersATap) {
  StartAtStage(1);
  const Object& greyed = Named("ShortOfCoins");
  const auto priceColor = [&] { return Named("BuyButton").Find("Price")->GetComponent<engine::Text>()->GetColor(); };
  game->Step();
  ASSERT_TRUE(greyed.IsActive());
  const engine::Color shortColor = priceColor();

  game->TapButton("BuyTurretButton.OnClicked");
  game->Wait(0.4);
  EXPECT_TRUE(Shows("not enough coins"));
  // Checks the exact border: gold equal to the price is enough, and one coin less greys the button
  // again. A greyed button still answers a tap with a toast.
  Progress().ChangeGold(BuyTurretButton::instance->Price());
  game->Step();
  EXPECT_FALSE(greyed.IsActive());
  EXPECT_NE(priceColor(), shortColor);
  Progress().ChangeGold(-1);
  game->Step();
  EXPECT_TRUE(greyed.IsActive());
  EXPECT_EQ(priceColor(), shortColor);
}

TEST_F(HudTest, ALateBoardsFirepowerFitsUnderTheCoins) {
  StartAtStage(1);
  // A long amount is written in by hand, as a board of first-level turrets would not earn one.
  Named("Income").GetComponent<engine::Text>()->SetText("678.2T / sec");
  game->Step();
  const auto texts = drive::Texts();
  const auto income = std::ranges::find_if(texts, [](const auto& text) { return text.path.ends_with("/Income"); });
  ASSERT_NE(income, texts.end());
  EXPECT_TRUE(income->fits);
}

TEST(WaveBar, NeverFallsBackOrDividesByZero) {
  EXPECT_FLOAT_EQ(WaveProses::FillFor(1, 10, 10), 0.01f);
  // The expected values fit five equal parts with progress inside the current one. Wave 3 with 4
  // of 10 left gives 0.4 + 0.2 * 6 / 10 = 0.52.
  EXPECT_FLOAT_EQ(WaveProses::FillFor(3, 10, 4), 0.52f);
  // More left than the total would give a negative share, so the bar stays at the 0.8 where wave 5
  // begins. A total of zero gives the same, and an untouched first wave still shows 0.01.
  EXPECT_FLOAT_EQ(WaveProses::FillFor(5, 4, 12), 0.8f);
  EXPECT_FLOAT_EQ(WaveProses::FillFor(5, 0, 0), 0.8f);
}

TEST_F(HudTest, ADamageNumberRisesAndGoes) {
  StartAtStage(1);
  const Ref<CoinTextDisplay> number = engine::Instantiate(*engine::LoadTemplate<CoinTextDisplay>("Hud/DamageNumber"),
                                                          Ref<Object>(Named("DamageTexts")));
  number->init("1.5K", engine::kWhite, 0.35f, {500, 1000, 0}, false, 2, 70);
  number->GetObject().SetActive(true);
  game->Wait(1.9);
  // The rise slows towards its end: at an even pace the number would be at 1066.5 after 1.9 of 2
  // seconds, outside the tolerance.
  EXPECT_NEAR(number->Position().y, 1070, 2);
  game->Wait(0.2);
  EXPECT_FALSE(number);
}

TEST_F(HudTest, AChestCoinArcsToItsGoalAndReturnsToItsPool) {
  StartAtStage(1);
  const auto pool = tools::ObjectPool<FlyingCoin>::GetOrCreatePool(engine::LoadTemplate<FlyingCoin>("Hud/ChestCoin"));
  const Ref<FlyingCoin> coin = pool->Get();
  coin->Fly(Vec3(0), {10, 0, 0});
  game->Wait(2);
  // Halfway through, the coin is 15 above the straight line between start and goal, which both lie
  // at height 0.
  EXPECT_NEAR(coin->Position().y, 15, 0.1);
  game->Wait(2.1);
  EXPECT_EQ(coin->Position(), Vec3(10, 0, 0));
  EXPECT_EQ(pool->UsedInstanceCount(), 0);
}

TEST_F(HudTest, TheSelfMadeSideBarUpdatesAllItsCells) {
  using eType = SildeBarManager::eType;
  StartAtStage(2);
  Progress().signInTime = {};
  auto& bar = engine::Instantiate(*engine::LoadTemplate<SildeBarManager>("Hud/SideBar"), Ref<Object>(Named("Pages")));
  const auto types = [&] {
    std::vector<eType> found;
    for (const auto& cell : bar.GetObject().GetComponentsInChildren<SildeBarCell>()) found.push_back(cell->celltype);
    return found;
  };
  game->Step();
  Progress().SetWaveLevel(5);
  EXPECT_THAT(types(), ElementsAre(eType::eSignIn, eType::eFireX2, eType::eCoinX2));

  bar.AddCells(eType::eCoinGift, 10, true, {540, 900, 0}, {});
  // The three cells from the stage change take children 0 to 2, so the gift is child 3. Of its 10
  // seconds 3.5 remain after the wait, shown as 00:03.
  const auto gift = bar.GetObject().Child(3).GetComponent<SildeBarCell>();
  game->Wait(6.5);
  EXPECT_EQ(gift->flyStat(), SildeBarCell::Flight::Done);
  EXPECT_TRUE(Shows("00:03"));
  game->Wait(4);
  EXPECT_FALSE(gift);
}

TEST_F(HudTest, AFreeButtonPopsUpGlidesHomeAndCountsItsMinute) {
  StartAtStage(2);
  Object& button = Named("CannonButton");
  const Vec3 home = button.Position();
  ButtonFlyManager& staging = *ButtonFlyManager::instance;
  staging.AppearAtMiddleButtom(button);
  staging.StartRoutine(staging.FlyToPosition(button, home));
  game->Wait(3);
  EXPECT_EQ(button.LocalScale(), Vec3(1));
  EXPECT_EQ(button.Position().x, 540);
  game->Wait(6.5);
  EXPECT_NEAR(glm::distance(button.Position(), home), 0, 0.01);
  // Nine and a half seconds after the start only about one second of the free minute is used, so
  // the minute begins around the arrival and not at the first appearance.
  EXPECT_TRUE(Shows("00:59"));
  game->Wait(60);
  EXPECT_FALSE(button.Find("freeIcon")->IsActive());
}

}  // namespace
}  // namespace game
