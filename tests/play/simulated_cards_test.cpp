#include "core/progress/merge_progress.h"
#include "services/ads/quv_admob_util.h"
#include "services/debug/debug_panel.h"
#include "tests/play/play_test.h"

namespace play {
namespace {

using testing::Each;
using testing::Field;

class SimulatedCardsTest : public PlayTest {
 protected:
  SimulatedCardsTest() { StartPlaying(); }

  // Passes only if the path of every active button begins with that card's name, so a button
  // reachable behind the card fails it. Texts outside the card may overflow; those on it must fit.
  // With no buttons at all the first check still passes.
  void ExpectOnlyTheCardToTakeTaps(const std::string& card) {
    EXPECT_THAT(drive::Buttons(), Each(Field(&drive::ButtonState::path, testing::StartsWith(card))));
    for (const drive::TextState& text : drive::Texts()) {
      EXPECT_TRUE(text.fits || !text.path.starts_with(card)) << text.path;
    }
  }
};

TEST_F(SimulatedCardsTest, AVideoPaysWhenWatchedButNotWhenClosedEarly) {
  std::string outcomes;
  const auto show = [&] {
    // Adds one character per callback, so the string shows the order of the outcomes and also a
    // callback that ran twice. The first advert is closed after 2.5 seconds and gives '-'; the
    // second is left for 3.5 and gives '+'.
    game::QuvAdmobUtil::Singleton()->ShowRewardedVideoAd([&](bool paid, const auto&) { outcomes += paid ? '+' : '-'; });
    game->Wait(2.5);
    EXPECT_TRUE(Shows("SIMULATED AD"));
  };
  show();
  ExpectOnlyTheCardToTakeTaps("AdCard");
  game->TapButton("SimulatedAdCard.Close");
  game->Wait(1);
  show();
  game->Wait(1);
  EXPECT_EQ(outcomes, "-+");
  EXPECT_FALSE(Shows("SIMULATED AD"));
  EXPECT_THAT(CallsTo("ads", "onApplicationPause"), testing::IsEmpty());
}

TEST_F(SimulatedCardsTest, ThePurchaseCardWaitsForAChoiceAndSellsOnce) {
  sdk::Desktop().store.SetBehaviour(sdk::StoreBehaviour::Ask);
  game::UIDebug::Instance().show();
  game->Step();
  const int gems = game::MergeProgress::Instance().Gems;
  // Cancel goes first: the second round then finds the balance unchanged before its own choice,
  // which proves that cancelling gave nothing. Only Buy adds the 20 gems.
  for (const char* choice : {"SimulatedPurchaseCard.Cancel", "SimulatedPurchaseCard.Buy"}) {
    game->TapButton("UIDebug.onClickBuyGems");
    game->Wait(5);
    EXPECT_TRUE(Shows("Gems 20") && Shows("1.99 USD"));
    EXPECT_EQ(game::MergeProgress::Instance().Gems, gems);
    ExpectOnlyTheCardToTakeTaps("PurchaseCard");
    game->TapButton(choice);
    game->Wait(0.5);
    EXPECT_FALSE(Shows("SIMULATED STORE"));
  }
  EXPECT_EQ(game::MergeProgress::Instance().Gems, gems + 20);
}

using DeviceBridgesTest = PlayTest;

TEST_F(DeviceBridgesTest, TheDebugPanelRatesAndTwoQuickTapsShareOnce) {
  StartPlaying();
  game::UIDebug::Instance().show();
  game->Step();
  game->TapButton("UIDebug.onClickRateUS");
  EXPECT_THAT(CallsTo("rating", "showDialog"),
              testing::ElementsAre(engine::Value::List{"Game Rating:", "Give five star feedback, please?"}));

  engine::Time::SetScale(0);
  // The point is looked up once, before the first tap, so that the second tap hits the same place
  // whatever the first one did to the button.
  const engine::Vec2 share = drive::FindButton("ShareButton.OnButtonClick").value().point;
  game->Tap(share);
  game->Tap(share);
  game->Wait(1);
  ASSERT_EQ(CallsTo("share", "Share").size(), 1u);
  EXPECT_EQ(CallsTo("share", "Share")[0].AsList()[0], "Rivet Rampart");
  EXPECT_TRUE(drive::FindButton("ShareButton.OnButtonClick"));
  EXPECT_TRUE(Shows("+ 100"));
}

}  // namespace
}  // namespace play
