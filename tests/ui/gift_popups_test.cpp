/*
 * Drives the popups that give rewards, and the banners, in the real game prepared by
 * OffersTest::Begin. Each test sets the progress a form depends on, opens it, presses its buttons
 * through Tap or Watch, and compares the progress or the texts on screen. Open itself lets one
 * second pass, which the expected countdowns take into account.
 */
#include "core/economy/treasure_chest_control.h"
#include "tests/ui/offers_test.h"

namespace game {
namespace {

using GiftPopupsTest = OffersTest;
using BannersTest = OffersTest;

TEST_F(GiftPopupsTest, OfflineEarningsAreCappedAndMultipliedByTheResult) {
  Begin();
  // 240 * 7 / 10 = 168 coins, although a whole day has gone by. The three buttons therefore pay
  // 168, 336 and 504.
  constexpr float kFourHours = 240 * 7 / 10.0f;
  for (const auto& [button, factor] : {std::pair{"Collect", 1.0f}, {"VideoButton", 2.0f}, {"GemButton", 3.0f}}) {
    const float before = Progress().Gold();
    Progress().LogOutTime = Time::LocalNow().AddDays(-1);
    Open("FormOffline");
    Watch(button);
    EXPECT_NEAR(Progress().Gold() - before, kFourHours * factor, 0.01) << button;
  }
  EXPECT_EQ(Progress().Gems, 95);
}

TEST_F(GiftPopupsTest, EachOfferPaysForGemsOrAWatchedVideoAndForNothingElse) {
  struct Case {
    const char* form;
    int price;
    std::function<bool()> takeReward;
  };
  // Reads the due time and clears it, so the reward from the video cannot pass for the one from
  // gems. Watch lets 3.2 + 1.8 = 5 seconds go by, which leaves about 295 of a 300 second boost,
  // above the limit of 290.
  const auto wasRunning = [](DateTime& due) { return std::exchange(due, {}) - Time::LocalNow() > 290; };
  const Case cases[] = {
      {"FormCoinTurbo", 3, [&] { return wasRunning(Progress().TurboDueTimeCoinX2); }},
      {"FormFireTurbo", 3, [&] { return wasRunning(Progress().TurboDueTimeFireX2); }},
      {"FormAutoMerge", 3, [] { return std::exchange(Progress().AutoMergeTime, 0) > 290; }},
      {"FormZhupao", 5, [] { return std::exchange(Progress().zhupaoShejiShiJianLast, {}) != DateTime(); }},
      {"FormGoldRewardFive", 5,
       [gold = 1000.0f]() mutable { return std::exchange(gold, Progress().Gold()) < Progress().Gold(); }},
      {"FormAirGift", 10,
       [&, chests = 0]() mutable {
         const int now =
             static_cast<int>(std::ranges::count_if(drive::Slots(), [](auto& slot) { return slot.level > 0; }) +
                              std::ssize(TreasureChestControl::instance->hightChestCount));
         // Compares with the count at the previous call and stores the new one. The first call,
         // made when no reward is due, replaces the initial 0 with the real starting count.
         return now - std::exchange(chests, now) == 5;
       }},
  };
  Begin();
  for (const Case& offer : cases) {
    SCOPED_TRACE(offer.form);
    const int gems = Progress().Gems;
    Open(offer.form);
    Watch("VideoButton", sdk::AdBehaviour::Skip);
    Watch("VideoButton", sdk::AdBehaviour::Fail);
    Tap("Close", 0.5);
    // Also moves the stored gold and chest counts to their current values, so it has to run before
    // the paying rounds.
    EXPECT_FALSE(offer.takeReward());
    EXPECT_FALSE(Shows("GOT "));
    for (const char* button : {"VideoButton", "GemButton"}) {
      Open(offer.form);
      Watch(button);
      EXPECT_TRUE(offer.takeReward()) << button;
      EXPECT_FALSE(IsOpen(offer.form));
      // Covers the length of a cannon burst, so that FormZhupao is opened again after the burst.
      game->Wait(Common::SUPPORTGUN_FIRETIME);
    }
    // Both buttons gave the reward, but the price was taken once, by GemButton.
    EXPECT_EQ(Progress().Gems, gems - offer.price);
  }
}

TEST_F(GiftPopupsTest, TheCannonPopupCountsDownToTheChargeAndShowsTheBurst) {
  Begin();
  // Puts the end of the charge 125 seconds ahead. Open uses one of them, leaving 124, or 02:04; 60
  // later it is 01:04, and 65 more pass the end.
  Progress().zhupaoShejiShiJianLast = Time::LocalNow().AddSeconds(125 - Common::SUPPORTGUN_CD);
  Open("FormZhupao");
  EXPECT_TRUE(Shows("02:04"));
  EXPECT_TRUE(Shows(fmt::format("{} SEC", Common::SUPPORTGUN_FIRETIME)));
  game->Wait(60);
  EXPECT_TRUE(Shows("01:04"));
  game->Wait(65);
  EXPECT_TRUE(Shows("READY"));
  ExpectTextsFit();
}

TEST_F(GiftPopupsTest, AFullBoostIsOnSaleAgainAsItRunsDown) {
  Begin();
  // After Open 662 seconds are left and the boost is not for sale. Another 2.5 bring it to 659.5,
  // shown as 10:59, and the sale is open again.
  Progress().AddFireX2TurboDueTime(663);
  Open("FormFireTurbo");
  EXPECT_FALSE(Offers("GemButton") || Offers("VideoButton"));
  game->Wait(2.5);
  EXPECT_TRUE(Offers("GemButton") && Shows("10:59"));
  Tap("Close");

  Progress().AutoMergeTime = 5800;
  Open("FormAutoMerge");
  EXPECT_FALSE(Offers("GemButton") || Offers("VideoButton"));
}

TEST_F(BannersTest, TheWaveBannerNamesWhatComesAndStaysUnderOpenScreens) {
  Begin();
  Open("FormBuilder");
  // Before the first wave the banner names the stage, afterwards the wave about to come. With five
  // done it stays at the fifth.
  for (const auto& [wavesDone, text] : {std::pair{0, "LEVEL  7"}, {2, "THE THIRD WAVE"}, {5, "THE FIFTH WAVE"}}) {
    Progress().waveNow = wavesDone;
    Open("TipWave");
    EXPECT_TRUE(Shows(text)) << text;
    EXPECT_THAT(drive::Forms(), testing::ElementsAre("TipWave", "FormBuilder"));
    game->Wait(2);
    EXPECT_FALSE(IsOpen("TipWave"));
  }
}

TEST_F(BannersTest, TheUnlockBannerSkipsAnEmptyList) {
  Begin(R"({"WaveLevel": 2})");
  // With the list emptied, the banner must still open and name an enemy.
  Common::CM_UnlockedBossIndex->clear();
  Open("FormUnlockNew");
  EXPECT_TRUE(Shows("UNLOCK NEW ENEMY !") && Shows("Jogger"));
}

}  // namespace
}  // namespace game
