/*
 * Tests the shared reward logic of ReportingForm and the toasts, using a minimal form built in
 * code. The handlers behind the video, gem and coin buttons are called directly, and each
 * completed payment ends up in Offer::results. Waiting lets videos, countdowns and toasts run out.
 * The sent events show the order in which a watched video is reported.
 */
#include "core/progress/merge_progress.h"
#include "engine/canvas/text.h"
#include "engine/scene/scenes.h"
#include "sdk/desktop/desktop.h"
#include "tests/play/play_test.h"
#include "ui/forms/form_completed.h"
#include "ui/forms/message_prompter.h"
#include "ui/forms/panel_animation.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Records every type passed to OnCompleted, so a double payment appears as a second entry. The
// first constructor argument becomes part of the event names, as in game_offer_rv_click.
class Offer : public ReportingForm {
 public:
  Offer() : ReportingForm("offer", "test") {}
  void UseLabel(engine::Text& label) { textCountDown = label; }
  std::vector<int> results;

 private:
  void OnCompleted(int type) override { results.push_back(type); }
};

class RewardPopupTest : public play::PlayTest {
 protected:
  void SetUp() override {
    // Just enough for one payment of each kind: buying with gems leaves 0, and so does buying with
    // coins.
    SeedProgress(R"({"Gems": 5, "_Gold": 10})");
    StartPlaying();
    Object& root = Object::Create("Offer", FormBase::GetLayer("Forms"));
    label = root.AddComponent<engine::Text>();
    // Stays after closing, so that the test can go on looking at it.
    root.SetActive(false);
    auto& animation = root.AddComponent<UIPanelAnimation>();
    animation.SetField("content", ".");
    animation.SetField("destroyOnHide", false);
    offer = root.AddComponent<Offer>();
    offer->UseLabel(*label);
    offer->OnOpenUI();
    // Drops what starting and opening have reported, so the tests see just their own events.
    ForgetCalls();
  }

  Ref<Offer> offer;
  Ref<engine::Text> label;
};

TEST_F(RewardPopupTest, OnlyAWatchedVideoCompletes) {
  for (const sdk::AdBehaviour outcome : {sdk::AdBehaviour::Skip, sdk::AdBehaviour::Fail, sdk::AdBehaviour::None}) {
    sdk::Desktop().ads.SetBehaviour(outcome);
    game->Wait(1);
    offer->OnAdReward();
    // The toast about missing videos is short-lived, so the last case waits one second; the other
    // two need time for the video to end.
    game->Wait(outcome == sdk::AdBehaviour::None ? 1 : 10);
  }
  EXPECT_TRUE(Shows("no videos available"));
  EXPECT_THAT(offer->results, IsEmpty());
  EXPECT_TRUE(IsOpen("Offer"));

  sdk::Desktop().ads.SetBehaviour(sdk::AdBehaviour::Ready);
  game->Wait(1);
  ForgetCalls();
  offer->OnAdReward();
  game->Wait(10);
  EXPECT_THAT(offer->results, ElementsAre(Offer::kWatchedVideo));
  std::vector<std::string> events = Events();
  std::erase_if(events, [](const std::string& name) { return !name.starts_with("game_"); });
  EXPECT_THAT(events, ElementsAre("game_offer_rv_click", "game_offer_rv_start", "game_ad_video_show",
                                  "game_ad_video_end", "game_offer_rv_end", "game_offer_rv_success",
                                  "game_offer_rv_get_reward", "game_offer_close"));
}

// The video is started first and is still running when the gems are paid, so the coin tap must be
// ignored. By the time the video ends the form has been opened again, and that second opening must
// not be paid by it. A fresh tap on coins can then complete it.
TEST_F(RewardPopupTest, AnOpeningPaysOnceEvenWhenALateVideoEnds) {
  offer->OnAdReward();
  offer->OnGemReward();
  offer->OnCoinReward();
  offer->OnOpenUI();
  game->Wait(10);
  EXPECT_THAT(offer->results, ElementsAre(Offer::kPaidGems));
  EXPECT_EQ(MergeProgress::Instance().Gems, 0);
  EXPECT_EQ(MergeProgress::Instance().Gold(), 10);

  offer->autoclose = false;
  offer->OnCoinReward();
  EXPECT_THAT(offer->results, ElementsAre(Offer::kPaidGems, Offer::kPaidCoins));
  EXPECT_EQ(MergeProgress::Instance().Gold(), 0);
  EXPECT_FALSE(IsOpen("Offer"));
}

TEST_F(RewardPopupTest, TheCountdownRefusesUnlessAButtonStoppedIt) {
  Time::SetScale(0);
  // One more than the 10 coins owned. The purchase fails, but the tap still stops the countdown,
  // so the label stays at the 2 reached after 0.1 seconds and no refusal follows.
  offer->coin = 11;
  offer->StartCountdown(3);
  game->Wait(0.1);
  offer->OnCoinReward();
  game->Wait(5);
  EXPECT_EQ(label->GetText(), "CLOSE AFTER 2 SECONDS");
  EXPECT_EQ(offer->GetObject().LocalScale(), Vec3(1));
  EXPECT_THAT(offer->results, IsEmpty());

  offer->StartCountdownDonotDestory(3600);
  EXPECT_EQ(label->GetText(), "60:00");
  // Replaces the hour-long countdown. When the 3 seconds run out, the form completes once, as
  // refused.
  offer->StartCountdown(3);
  game->Wait(3.1);
  EXPECT_THAT(offer->results, ElementsAre(Offer::kRefused));
}

TEST_F(RewardPopupTest, ANewToastGetsItsFullTimeAlsoWhileGameTimeIsHeld) {
  Time::SetScale(0);
  Toast(MessageType::NoCoins);
  game->Wait(2);
  EXPECT_TRUE(Shows("not enough coins"));
  // Two seconds into the first toast. Had the new one inherited the remaining time, it would be
  // gone at the next check.
  Toast("GOOD NEWS", true);
  game->Wait(2);
  EXPECT_TRUE(Shows("GOOD NEWS"));
  game->Wait(1);
  EXPECT_FALSE(Shows("GOOD NEWS"));
}

}  // namespace
}  // namespace game
