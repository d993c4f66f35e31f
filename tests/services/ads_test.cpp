#include <thread>

#include "core/data/cloud_data.h"
#include "core/data/common.h"
#include "services/ads/quv_admob_util.h"
#include "tests/services/services_test.h"

namespace game {
namespace {

using sdk::AdBehaviour;
using testing::Contains;
using testing::ElementsAre;
using enum sdk::AdEvent::Kind;

class AdsTest : public ServicesTest {
 protected:
  AdsTest() { StartServices(); }

  static QuvAdmobUtil& Ads() { return *QuvAdmobUtil::Singleton(); }

  /// Notes each outcome as `name`, then + or -.
  AdCallback Note(std::string name = "") {
    // Scripted events are raised on another thread, so this holds only if the outcome is carried
    // over to the test's own thread first.
    return [this, name](bool success, const engine::Value& message) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      outcomes += name + (success ? "+" : "-");
      lastMessage = message.ToText();
    };
  }

  /// Shows a video with the stand-in's own events dropped, so that the test can send its own.
  void ShowScriptedVideo(std::string name = "") {
    // `Fail` still lets the show start, as the assertion needs; with `None` it would return false.
    // The replies are cleared after the show, since the show is what brings them about.
    sdk::Desktop().ads.SetBehaviour(AdBehaviour::Fail);
    ASSERT_TRUE(Ads().ShowRewardedVideoAd(Note(std::move(name))));
    sdk::Desktop().replies = {};
  }

  static void SendFromAnotherThread(const std::vector<sdk::AdEvent::Kind>& kinds) {
    // `ads` is bound on the calling thread, before the new one runs. The join keeps the captured
    // references valid and means that each event has been raised on return.
    std::thread([&, &ads = sdk::Desktop().ads] {
      for (const auto kind : kinds) ads.Raise({.kind = kind, .placement = sdk::AdPlacement{"coins", 7}});
    }).join();
  }

  std::thread::id mainThread = std::this_thread::get_id();
  std::string outcomes, lastMessage;
};

TEST_F(AdsTest, EveryOutcomeCallsBackExactlyOnceWhileGameTimeIsHeld) {
  const struct {
    AdBehaviour behaviour;
    const char *video, *videoMessage, *interstitial;
  } cases[] = {
      {AdBehaviour::Ready, "+", R"({"reward":1.0})", "+"},
      {AdBehaviour::Skip, "-", R"({"reward":0.0})", "+"},
      {AdBehaviour::Fail, "-", R"({"reward":0.0})", "-"},
      {AdBehaviour::None, "-", "Loading RewardedvideoAd not completed.", "-"},
      {AdBehaviour::Ready, "+", R"({"reward":1.0})", "+"},
  };
  // `Wait` still runs at scale 0, so an outcome that hung on scaled game time would not come and
  // its string would stay empty.
  Time::SetScale(0);
  for (const auto& each : cases) {
    SCOPED_TRACE(static_cast<int>(each.behaviour));
    sdk::Desktop().ads.SetBehaviour(each.behaviour);
    Ads().RequestInterstitialAd();
    Ads().ShowRewardedVideoAd(Note());
    Wait(5);
    // Read and cleared in one go, so a missing call shows as an empty string and a double one as
    // `++`. `lastMessage` has to be checked before the interstitial's callback overwrites it.
    EXPECT_EQ(std::exchange(outcomes, ""), each.video);
    EXPECT_EQ(lastMessage, each.videoMessage);
    Ads().ShowInterstitialAd(Note());
    Wait(5);
    EXPECT_EQ(std::exchange(outcomes, ""), each.interstitial);
  }
}

TEST_F(AdsTest, NoOrderOfEventsFromAnotherThreadPaysTwiceOrLeavesTheCallerWaiting) {
  // `expected` joins the outcomes of both rounds. In the third case the close alone gives `-`,
  // then two late rewards add a single `+`, hence `-+`: a late reward is still paid, but once.
  const struct {
    std::vector<sdk::AdEvent::Kind> events, aSecondLater;
    const char* expected;
  } cases[] = {
      {{VideoOpened, VideoRewarded, VideoClosed}, {}, "+"},
      {{VideoOpened, VideoStarted, VideoEnded, VideoClosed, VideoRewarded}, {}, "+"},
      {{VideoOpened, VideoClosed}, {VideoRewarded, VideoRewarded}, "-+"},
      {{VideoOpened, VideoRewarded, VideoRewarded, VideoClosed, VideoClosed}, {VideoRewarded}, "+"},
      {{VideoOpened, VideoStarted, VideoEnded, VideoRewarded}, {}, "+"},  // its close is lost
      {{VideoOpened, VideoStarted, VideoStarted, VideoEnded, VideoClosed}, {VideoClosed}, "-"},
      {{VideoShowFailed, VideoClosed}, {}, "-"},
  };
  for (const auto& each : cases) {
    ShowScriptedVideo();
    for (const auto& events : {each.events, each.aSecondLater}) {
      SendFromAnotherThread(events);
      Wait(1);
    }
    EXPECT_EQ(std::exchange(outcomes, ""), each.expected) << "case " << &each - cases;
  }
}

TEST_F(AdsTest, AVideoShownAtOnceAfterAnotherGetsOnlyItsOwnOutcome) {
  // No `Wait` comes between the shows, so the events of one video may still be on their way when
  // the next begins. `c` gets no events and must stay silent: `b`'s reward may reach neither `a`
  // nor `c`.
  ShowScriptedVideo("a");
  SendFromAnotherThread({VideoOpened, VideoClosed});
  ShowScriptedVideo("b");
  SendFromAnotherThread({VideoOpened, VideoRewarded, VideoClosed});
  ShowScriptedVideo("c");
  Wait(2);
  EXPECT_EQ(outcomes, "a-b+");
}

TEST_F(AdsTest, AWatchedVideoIsReportedInOrderAndAnotherBecomesReady) {
  Ads().ShowRewardedVideoAd(nullptr);
  EXPECT_FALSE(Ads().IsRewardedVideoReady());
  Wait(4);
  EXPECT_TRUE(Ads().IsRewardedVideoReady());
  EXPECT_THAT(TakeEvents(),
              ElementsAre("ad_rewardedvideo_opened", "ad_rewardedvideo_show", "ad_rewardedvideo_loaded_fail",
                          "ad_rewardedvideo_rewarded", "ad_rewardedvideo_closed", "ad_rewardedvideo_loaded_ok"));

  // `ElementsAre` allows one call in all, so the `PLAY_START` report must send nothing to
  // Firebase, and the failure must get through without a text and with a number cast to
  // `AdFailure`.
  QuvAdmobUtil::ReportAdData(TypeAd::Rewardedvideo, ActionAd::PLAY_START, "x", AdFailure::NoFill);
  QuvAdmobUtil::ReportAdData(TypeAd::Normal, ActionAd::ADS_REQ_FAIL, std::nullopt, static_cast<AdFailure>(7));
  EXPECT_THAT(
      TakeCalls("firebase"),
      ElementsAre(R"(firebase.LogEvent["ad_unknow_loaded_fail",{"Type":"none","value":1,"Message":"unknow"}])"));
}

TEST_F(AdsTest, AskingForAVideoMovesTheCountersEvenWithoutOne) {
  sdk::Desktop().ads.SetBehaviour(AdBehaviour::None);
  // Values other than 0, so that the resets checked below can be seen.
  Progress().gameTime = 20;
  Common::CM_ADChance = 3;
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(Ads().ShowRewardedVideoAd(nullptr));
  EXPECT_THAT(TakeEvents(), ElementsAre("fb_mobile_5rv_end"));
  EXPECT_EQ(Progress().tdADS, 6);
  EXPECT_EQ(Progress().gameTime, 0);
  EXPECT_EQ(*Common::CM_ADChance, 0);
  EXPECT_EQ(Progress().LastADTime, Time::LocalNow());

  // Four more requests bring the count to ten, yet the event for ten must not come. With
  // `isRVCalADTime` at 0 the videos leave `LastADTime` a second behind, while asking for an
  // interstitial moves it even though none is shown.
  Progress().SetNewer(1);
  CloudData::Current().isRVCalADTime = 0;
  Wait(1);
  for (int i = 0; i < 4; ++i) Ads().ShowRewardedVideoAd(nullptr);
  EXPECT_THAT(TakeEvents(), testing::Not(Contains("fb_mobile_10rv_end")));
  EXPECT_LT(Progress().LastADTime, Time::LocalNow());
  EXPECT_FALSE(Ads().ShowInterstitialAd(nullptr));
  EXPECT_EQ(Progress().LastADTime, Time::LocalNow());
}

}  // namespace
}  // namespace game
