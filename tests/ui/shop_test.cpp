/*
 * Plays through the shop: its lock, gems, chests, packs and turret rows. Forms are opened by a
 * button, by another popup or through StorePopup, and purchases are then judged by balances and by
 * which buttons remain. OffersTest::Begin gives 100 gems and 1000 gold unless a test overrides
 * them.
 */
#include "core/data/cloud_data.h"
#include "core/economy/economy_manager.h"
#include "engine/canvas/scroll_view.h"
#include "tests/ui/offers_test.h"
#include "ui/screens/shop_form.h"
#include "ui/screens/store_row.h"

namespace game {
namespace {

using ShopTest = OffersTest;

TEST_F(ShopTest, ALockedShopNamesTheStageThatOpensIt) {
  Begin();
  // Stage 7 is not yet past the limit of 7, so the text names the next one, 8.
  CloudData::Current().shopOpenTime = 7;
  Tap("ShopButton", 1);
  EXPECT_FALSE(IsOpen("FormShop"));
  EXPECT_TRUE(Shows("WILL OPEN IN LEVEL 8"));
}

TEST_F(ShopTest, APopupShortOfGemsLeadsToTheGemsWhoseVideoWaitsOnlyAfterAReward) {
  Begin(R"({"Gems": 0})");
  Open("FormZhupao");
  Tap("GemButton");
  Watch("Watch", sdk::AdBehaviour::Skip);
  Watch("Watch", sdk::AdBehaviour::Fail);
  // Neither a skipped nor a failed video starts the waiting time, since the button can be used
  // again straight away.
  EXPECT_EQ(Progress().Gems, 0);
  Watch("Watch");
  EXPECT_EQ(Progress().Gems, 3);
  EXPECT_FALSE(Offers("Watch"));

  // Takes off the time already passed, so that exactly 599 of the 600 seconds are over. One more
  // second brings the button back.
  Time::JumpWallClock(599 - (Time::LocalNow() - Progress().LastRV4GemTime));
  game->Wait(0.1);
  EXPECT_TRUE(Shows("00:00:01 "));
  game->Wait(1);
  EXPECT_TRUE(Offers("Watch"));

  Tap("FirstGems/Buy", 4);
  EXPECT_EQ(Progress().Gems, 103);
  EXPECT_TRUE(Offers("Gems8/Buy") && !Offers("FirstGems/Buy"));
}

TEST_F(ShopTest, ChestsCostGemsOrAVideo) {
  // One gem short of two gold chests at 30 each: the first leaves 29, and the second attempt must
  // open nothing and cost nothing.
  Begin(R"({"Gems": 59})");
  StorePopup::instance()->openViaNormal(StorePopup::kAfterDefeat);
  game->Wait(1);
  Tap("GoldChest/Open");
  EXPECT_EQ(OpenBoxes(), 3);
  Tap("Collect");
  Tap("GoldChest/Open");
  Watch("SilverChest/Open", sdk::AdBehaviour::Skip);
  EXPECT_FALSE(IsOpen("FormRewards"));
  EXPECT_EQ(Progress().Gems, 29);

  Watch("SilverChest/Open");
  EXPECT_EQ(OpenBoxes(), 1);
  Tap("Collect");
  EXPECT_FALSE(Offers("SilverChest/Open"));
}

TEST_F(ShopTest, TheBeginnerPackGivesWayOnceBought) {
  Begin();
  Tap("ShopButton");
  Tap("Pack10/Buy", 4);
  EXPECT_EQ(Progress().Gems, 320);
  EXPECT_TRUE(Offers("Pack12/Buy") && !Offers("Pack10/Buy"));
  Tap("FormShop.closeADChance");
  EXPECT_FALSE(IsOpen("FormShop"));
}

TEST_F(ShopTest, TurretsCostMoreTheNearerTheyAreToTheBest) {
  Begin(R"({"_HighestUpgradeLevel": 10})");
  // Chosen before opening, so that the shop starts on the turret rows.
  StorePopup::instance()->type = StorePopup::TapType::MECHA;
  StorePopup::instance()->OpenViaButton(StorePopup::kShopButton);
  game->Wait(1);
  const Ref<Object> rows = FormBase::FindForm("FormShop")->FindDescendant("Items");
  // Rows are in order of level, starting at 1. The row is scrolled into view and tapped by
  // position, since each row has its own Buy button. Four seconds cover a whole video, and the
  // result is the number of turrets owned at that level.
  const auto buy = [&](int level) {
    rows->GetComponentInParent<engine::ScrollView>()->ScrollTo(rows->Child(level - 1));
    game->Step();
    game->Tap(Vec2(rows->Child(level - 1).Find("Buy")->Position()));
    game->Wait(4);
    ExpectTextsFit();
    return Progress().getTurretCountByLevel(level);
  };
  EXPECT_EQ(buy(6), 1);
  EXPECT_EQ(Progress().Gold(), 1000 - Common::TurretBuyPrice());
  EXPECT_EQ(buy(8), 1);
  sdk::Desktop().ads.SetBehaviour(sdk::AdBehaviour::Skip);
  // With the best level at 10, level 6 costs coins, 7 a video and 8 gems, while 9 and above cannot
  // be bought. A skipped video gives no turret.
  EXPECT_EQ(buy(7), 0);
  sdk::Desktop().ads.SetBehaviour(sdk::AdBehaviour::Ready);
  EXPECT_EQ(buy(7), 1);
  EXPECT_EQ(buy(9) + buy(10) + buy(11), 0);
  EXPECT_EQ(Progress().Gems, 100 - EconomyManager::instance()->Metadata().UnitPrices()[8].GemPrice);
  EXPECT_EQ(Time::Scale(), 1);
}

}  // namespace
}  // namespace game
