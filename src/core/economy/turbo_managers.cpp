/*
 * Runs two timed boosts from due times in the saved progress, so their time is measured by the
 * clock and not by frames played. AddUnit moves the due time forward; each frame FollowClock
 * derives `IsDoubled` from it, so a flag set by hand lasts only until the next frame unless the
 * due time backs it.
 */
#include "core/economy/turbo_managers.h"

#include "core/boot/developer_keys.h"
#include "core/data/common.h"
#include "core/economy/popup_manager.h"
#include "core/framework/quorin_time.h"
#include "core/progress/merge_progress.h"
#include "services/ads/quv_admob_util.h"
#include "ui/forms/auto_pause.h"
#include "ui/forms/form_base.h"
#include "ui/forms/message_prompter.h"
#include "ui/hud/currency_display.h"

namespace game {

void TurboBoost::Describe(Schema<TurboBoost>& schema) {
  schema.Field("_timeLeftBg", &TurboBoost::_timeLeftBg)
      .Field("_maxUnits", &TurboBoost::_maxUnits)
      .Field("_unitDuration", &TurboBoost::_unitDuration);
}

// Counts from the later of the due time and now. With 300-second units, 100 seconds left become
// 400, while a boost that ran out long ago gets a full 300.
void TurboBoost::AddUnit() { DueTime() = std::max(DueTime(), Time::LocalNow()).AddSeconds(_unitDuration); }

int TurboBoost::GetCurrentUnits() const { return Common::UnitsIn(DueTime() - Time::LocalNow(), _unitDuration); }

void TurboBoost::SetTurbo(bool isDoubled) {
  // The old state counts too, so the income display is refreshed once more on the call that ends
  // the boost.
  const bool incomeMayHaveChanged = isDoubled || IsDoubled;
  IsDoubled = isDoubled;
  if (incomeMayHaveChanged && CurrencyDisplay::instance()) CurrencyDisplay::instance()->UpdateGoldPerSecond();
}

void TurboBoost::FollowClock() {
  // Comes first, since the badge below copies `IsDoubled`.
  SetTurbo(DueTime() > Time::LocalNow());
  if (_timeLeftBg) _timeLeftBg->SetActive(IsDoubled);
}

void CoinTurboManager::Describe(Schema<CoinTurboManager>& schema) {
  schema.Base<TurboBoost>();
  schema.Handler("OpenPanel", &CoinTurboManager::OpenPanel)
      .Handler("OnGemClicked", &CoinTurboManager::OnGemClicked)
      .Handler("OnRvClicked", &CoinTurboManager::OnRvClicked);
}

DateTime& CoinTurboManager::DueTime() const { return MergeProgress::Instance().TurboDueTimeCoinX2; }

void CoinTurboManager::OnFrame() {
  FollowClock();
  if (DeveloperKeyDown("T")) AddUnit();
  if (DeveloperKeyDown("W")) {
    IsDoubled = true;
    AddUnit();
  }
}

void CoinTurboManager::OpenPanel() {
  if (!PopupManager::checkCoinX2Reset()) return;
  FormBase::ShowForm("FormCoinTurbo");
}

void CoinTurboManager::OnGemClicked() {
  MergeProgress& progress = MergeProgress::Instance();
  if (progress.Gems < _gemPrice) return;
  progress.ChangeGems(-_gemPrice);
  AddUnit();
}

void CoinTurboManager::OnRvClicked() {
  QuvAdmobUtil& ads = *QuvAdmobUtil::Singleton();
  if (!ads.IsRewardedVideoReady()) {
    ads.RequestRewardedVideoAd();
    return Toast(MessageType::NoVideos);
  }
  // Game time stands still during the video; EndVideo hands it back through AutoPause whether the
  // video succeeded or not.
  QuorinTime::SetTimeScale(0);
  // The reference is tested in the callback because the manager may be destroyed before the video
  // ends.
  ads.ShowRewardedVideoAd([self = Ref<CoinTurboManager>(this)](bool success, const engine::Value&) {
    if (self) self->EndVideo(success);
  });
}

void CoinTurboManager::EndVideo(bool success) {
  AutoPause::ResumeUnlessHeld();
  if (success) IsDoubled = true;
  OnRVCompleted(success);
  engine::LogInfo("{}", success ? "Show RewardvideoAd ok" : "Show RewardvideoAd fail");
}

void CoinTurboManager::OnRVCompleted(bool success) {
  if (success) AddUnit();
}

void FireTurboManager::Describe(Schema<FireTurboManager>& schema) {
  schema.Base<TurboBoost>();
  schema.Handler("OpenPanel", &FireTurboManager::OpenPanel)
      .Handler("StartingReward", &FireTurboManager::StartingReward);
}

DateTime& FireTurboManager::DueTime() const { return MergeProgress::Instance().TurboDueTimeFireX2; }

void FireTurboManager::OpenPanel() {
  if (!PopupManager::checkFireX2Reset()) return;
  FormBase::ShowForm("FormFireTurbo");
}

void FireTurboManager::StartingReward() {
  IsDoubled = true;
  AddUnit();
}

}  // namespace game
