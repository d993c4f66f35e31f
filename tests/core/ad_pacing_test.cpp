/*
 * Checks when interstitial ads may appear and that game time stops and resumes around them. Two
 * entry points are covered: InterstitialAdChance, ruled by stage, time since the last ad, videos
 * watched and purchase, and ShowInstertitial, which counts stage starts. The simulated ad service
 * decides whether an ad can be loaded, so requests need a short wait before the result is read.
 */
#include "core/data/common.h"
#include "services/ads/quv_admob_util.h"
#include "tests/services/services_test.h"

namespace game {
namespace {

class AdPacingTest : public ServicesTest {
 protected:
  AdPacingTest() { StartServices(); }

  static bool IsShowing() { return sdk::Desktop().ads.Showing().has_value(); }
  void SitThroughAd() { Wait(sdk::SimulatedAds::kAdSeconds + 1); }
};

// Each of the first four rows misses one condition of the last: stage 3, more than 300 seconds, at
// most 10 videos, not bought off. The row that shows an ad comes last, as an ad left open would
// make IsShowing true for any row after it.
TEST_F(AdPacingTest, APacedAdNeedsEveryCondition) {
  struct Row {
    int stage, secondsSinceAd, videosToday, boughtOff;
    bool shows;
  };
  for (const Row& row : {Row{2, 301, 0, 0, false},
                         {3, 300, 0, 0, false},
                         {3, 301, 11, 0, false},
                         {3, 301, 0, 1, false},
                         {3, 301, 10, 0, true}}) {
    Progress().SetWaveLevel(row.stage);
    Progress().rvcount = row.videosToday;
    Progress().isnoads = row.boughtOff;
    // The first chance may only get an ad loading.
    for (int chance = 0; chance < 2 && !IsShowing(); ++chance) {
      // Set again for each chance, so that the half second waited does not push a 300-second row
      // over the limit.
      Progress().LastADTime = Time::LocalNow().AddSeconds(-row.secondsSinceAd);
      Common::InterstitialAdChance(Common::kShopClosed);
      Wait(0.5);
    }
    EXPECT_EQ(IsShowing(), row.shows);
  }
  EXPECT_THAT(TakeCalls(), testing::Contains(testing::ContainsRegex("game_ad_interstitial_show.*关闭商店")));
}

TEST_F(AdPacingTest, EveryFifthStageStartHoldsTimeForAnAdUntilThePlayerHasPaid) {
  QuvAdmobUtil::Singleton()->RequestInterstitialAd();
  Wait(0.5);
  for (int start = 1; start <= 5; ++start) {
    EXPECT_EQ(Time::Scale(), 1);
    Common::ShowInstertitial();
  }
  EXPECT_TRUE(IsShowing());
  EXPECT_EQ(Time::Scale(), 0);
  SitThroughAd();
  EXPECT_EQ(Time::Scale(), 1);

  // Puts the counter straight at its threshold, so that it is userLevel and not the pacing that
  // holds the ad back.
  Progress().gameTime = Common::CM_ADByTimes;
  Progress().userLevel = 1;
  Common::ShowInstertitial();
  EXPECT_FALSE(IsShowing());
}

TEST_F(AdPacingTest, TimeRunsOnWhenThereIsNoAdToShow) {
  sdk::Desktop().ads.SetBehaviour(sdk::AdBehaviour::None);
  Common::CM_startTime = Time::LocalNow().AddSeconds(-150);
  Common::CalculateTime();
  EXPECT_EQ(Progress().gameTime, 30);
  Common::ShowInstertitial();
  // The counter starts over even though no ad could be shown, and time is not left standing.
  EXPECT_EQ(Progress().gameTime, 0);
  EXPECT_EQ(Time::Scale(), 1);
}

}  // namespace
}  // namespace game
