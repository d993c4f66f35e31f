/*
 * Carries a popup's single offer from a button press to its result. The handlers turn away a press
 * once the current opening is settled; those that charge or show a video also need the offer to
 * stand. They stop the countdown, test the price and pass a result code to Complete, which closes
 * the form when asked and then calls OnCompleted. The video route comes in two halves: the press
 * asks for the ad, and OnVideoOver picks up the outcome from a callback. Settling is remembered by
 * the number from Opening(), so a new number makes the form unsettled again.
 */
#include "ui/forms/form_completed.h"

#include "core/boot/application_manager.h"
#include "core/data/common.h"
#include "core/progress/merge_progress.h"
#include "core/utility/debug_util.h"
#include "engine/canvas/text.h"
#include "engine/tweens/tween.h"
#include "services/ads/quv_admob_util.h"
#include "ui/forms/clock_text.h"
#include "ui/forms/message_prompter.h"
#include "ui/screens/store_popup.h"

namespace game {
namespace {

constexpr const char* kVideoFailed = "Show RewardvideoAd fail";

}  // namespace

void FormCompleted::Describe(Schema<FormCompleted>& schema) {
  using Self = FormCompleted;
  schema.Base<FormBase>()
      .Field("coin", &Self::coin)
      .Field("gems", &Self::gems)
      .Field("rwdgems", &Self::rwdgems)
      .Field("rwdcoin", &Self::rwdcoin)
      .Field("autoclose", &Self::autoclose)
      .Field("textCountDown", &Self::textCountDown)
      .Handler("OnAdReward", &Self::OnAdReward)
      .Handler("OnGemReward", &Self::OnGemReward)
      .Handler("OnCoinReward", &Self::OnCoinReward)
      .Handler("OnNoThanks", &Self::OnNoThanks)
      .Handler("OnNoThxReward", &Self::OnNoThxReward)
      .Handler("StartCountdown", &Self::StartCountdown)
      .Handler("StartCountdownDonotDestory", &Self::StartCountdownDonotDestory);
}

// With no ad ready, or no ad service at all, the offer stays open but the countdown stays stopped,
// so the form then waits for the player. A new ad is requested only if the service exists.
void FormCompleted::OnAdReward() {
  if (IsSettled() || !IsOnOffer()) return;
  StopCountdown();
  const Ref<QuvAdmobUtil> ads = QuvAdmobUtil::Singleton();
  const bool ready = ads && ads->IsRewardedVideoReady();
  OnAdRewardStart(ready);
  if (!ready) {
    if (ads) ads->RequestRewardedVideoAd();
    return Toast(MessageType::NoVideos);
  }

  // The form may be gone when the ad ends, so the Ref is tested before use. The opening number is
  // taken at the press, since Opening() may give another by then.
  const auto whenOver = [self = Ref<FormCompleted>(this), opening = Opening()](bool rewarded, const auto&) {
    if (self) self->OnVideoOver(rewarded, opening);
  };
  const bool showing = ads->ShowRewardedVideoAd(whenOver);
  if (showing) Common::PushRVData(Common::kVideoEnded, "");
  OnAdRewardEnd(showing);
  if (!showing) DebugUtil::print(kVideoFailed);
}

void FormCompleted::OnVideoOver(bool rewarded, int opening) {
  // An empty optional compares less than any number, so nothing is dropped before the first
  // settlement. For a video begun in opening 3, a settled 3 or 4 drops the outcome, while a
  // settled 2 lets it through.
  if (_settledOpening >= opening) return;
  OnAdRewardCompleted(rewarded);
  if (rewarded) Complete(kWatchedVideo, autoclose);
  DebugUtil::print(rewarded ? "Show RewardvideoAd ok" : kVideoFailed);
}

void FormCompleted::OnGemReward() {
  if (IsSettled() || !IsOnOffer()) return;
  OnGemRewardStart();
  StopCountdown();
  // Tested once and kept, because OnGemRewardEnd needs the answer after the charge: with 5 gems
  // and a price of 5, a second test would see an empty purse.
  const bool affordable = MergeProgress::Instance().Gems >= gems;
  if (affordable) {
    MergeProgress::Instance().ChangeGems(-gems);
    Complete(kPaidGems, autoclose);
  } else {
    Toast(MessageType::NoGems);
    if (const auto store = StorePopup::instance()) store->openViaNormal(StorePopup::kShortOfGems);
  }
  OnGemRewardEnd(affordable);
}

void FormCompleted::OnCoinReward() {
  if (IsSettled() || !IsOnOffer()) return;
  StopCountdown();
  if (MergeProgress::Instance().Gold() < coin) return Toast(MessageType::NoCoins);
  Common::ChangeCoin(-coin, false);
  // A coin payment closes the form whatever autoclose says, unlike a video or gems.
  Complete(kPaidCoins, true);
}

// There is no IsOnOffer test here, so the player can still leave while the offer is withheld.
void FormCompleted::OnNoThanks() {
  if (IsSettled()) return;
  StopCountdown();
  Complete(kRefused, true);
  Common::InterstitialAdChance(Common::kStageEnded);
}

void FormCompleted::StartCountdown(float time) {
  // Without a text to count in, no tween starts, and the form does not close by itself.
  if (!textCountDown) return;
  CountDown(time, [](int seconds) { return fmt::format("CLOSE AFTER {} SECONDS", seconds); }).Then([this] {
    Complete(kRefused, true);
  });
}

void FormCompleted::StartCountdownDonotDestory(float time) {
  if (textCountDown) CountDown(time, ClockText);
}

void FormCompleted::Complete(int type, bool closes) {
  if (IsSettled()) return;
  if (closes) {
    // Recorded before OnCloseUI and OnCompleted, so a call back into Complete from either one
    // stops at the guard above while the opening is the same. When closes is false nothing is
    // recorded, and the same opening can report again.
    _settledOpening = Opening();
    OnCloseUI();
  }
  OnCompleted(type);
}

void FormCompleted::StopCountdown() {
  if (_countdown) _countdown->Stop();
}

// Stopping the old tween first leaves just one writing the text. The value runs from time down to
// 0 over time seconds, so it is the time left; the direct call to show puts up the first number,
// such as 10, without waiting for the tween's first step.
engine::Tween& FormCompleted::CountDown(float time, std::string (*format)(int)) {
  StopCountdown();
  const auto show = [this, format](float left) { textCountDown->SetText(format(engine::ToInt(left))); };
  show(time);
  _countdown = engine::TweenValue(GetObject(), time, 0.0f, time, show).On(engine::Clock::Real);
  return *_countdown;
}

void ReportingForm::Describe(Schema<ReportingForm>& schema) {
  schema.Base<FormCompleted>().Field("dataname", &ReportingForm::dataname);
}

// A dataname of "chest" and the suffix "_rv_click" give the event "chest_rv_click".
void ReportingForm::Report(std::string_view suffix) const {
  ApplicationManager::GameEvent(dataname + std::string(suffix), "none");
}

// The click is counted even when no video is ready; the other two reports need one.
void ReportingForm::OnAdRewardStart(bool result) {
  Report("_rv_click");
  if (!result) return;
  Report("_rv_start");
  Common::PushRVData(Common::kVideoShown, _place);
}

void ReportingForm::OnAdRewardEnd(bool result) {
  if (!result) Report("_rv_fail");
  Report("_rv_end");
}

void ReportingForm::OnAdRewardCompleted(bool result) {
  Report("_rv_success");
  if (result) Report("_rv_get_reward");
}

}  // namespace game
