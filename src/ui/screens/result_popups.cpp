/*
 * Shows the popups for a new player level, a merge record and a boss result, and hands out what
 * they promise. LevelUpPopup pauses the game and grants its gems while opening; closing only
 * resumes play. BossLevelResultUI notes the coins in _owed, and its take button, video button and
 * countdown lead to Pay, which empties that field, so one result is paid once. Hiding the screen
 * leaves _owed alone, because the video may end after the screen has closed.
 */
#include "ui/screens/result_popups.h"

#include "battle/enemies/enemy_manager.h"
#include "core/boot/application_manager.h"
#include "core/boot/time_manager.h"
#include "core/data/common.h"
#include "core/economy/economy_data.h"
#include "core/economy/economy_manager.h"
#include "core/economy/economy_utils.h"
#include "core/economy/turbo_managers.h"
#include "core/progress/merge_progress.h"
#include "core/utility/debug_util.h"
#include "engine/animation/animator.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/tweens/tween.h"
#include "services/ads/quv_admob_util.h"
#include "ui/forms/clock_text.h"
#include "ui/forms/held_video.h"
#include "ui/forms/message_prompter.h"
#include "ui/hud/flying_icons.h"
#include "ui/screens/loot_box.h"
#include "ui/screens/skill_roll.h"

namespace game {
namespace {

constexpr const char* kSuccessClip = "Complete";
constexpr int kBossGems = 1;

void Report(const std::string& suffix) { ApplicationManager::GameEvent("passwin" + suffix, "none"); }

void LogVideo(bool success) { DebugUtil::print(success ? "Show RewardvideoAd ok" : "Show RewardvideoAd fail"); }

/// Without a video it asks for one, and tells the player.
bool CheckVideo() {
  if (QuvAdmobUtil::Singleton()->IsRewardedVideoReady()) return true;
  QuvAdmobUtil::Singleton()->RequestRewardedVideoAd();
  Toast(MessageType::NoVideos);
  return false;
}

void ClosePausingPopup(Object& popup) {
  UnlockCamera::instance()->Close();
  popup.SetActive(false);
  TimeManager::instance->SetPause(false);
}

}  // namespace

void LevelUpPopup::Describe(Schema<LevelUpPopup>& schema) {
  using Self = LevelUpPopup;
  schema.Field("_levelUpText", &Self::_levelUpText)
      .Field("_rewardsContainer", &Self::_rewardsContainer)
      .Field("_rewardSection", &Self::_rewardSection)
      .Field("_rewardBarPrefab", &Self::_rewardBarPrefab)
      .Handler("Show", &Self::Show)
      .Handler("Close", &Self::Close);
}

void LevelUpPopup::Show(int level) {
  _theresNoRewards = true;
  TimeManager::instance->SetPause(true);
  _levelUpText->SetText(EconomyUtils::WithGroupSeparators(level));
  GetObject().SetActive(true);
  // The popup object is reused, so the rows of the previous level have to go first.
  for (const Ref<Object>& row : _rewardsContainer->Children()) row->Destroy();

  const EconomyData& economy = EconomyManager::instance()->Metadata();
  const PlayerLevel reached = economy.GetLevelData(level);
  // A tower row appears only when Slots differs from the level before. Level 1 has no predecessor
  // and is compared with itself, so it gets none.
  if (reached.Slots != economy.GetLevelData(std::max(1, level - 1)).Slots) GenerateReward(RewardType::Tower, 0);
  if (reached.GemsGiven > 0) GenerateReward(RewardType::Gems, reached.GemsGiven);
  _rewardSection->SetActive(!_theresNoRewards);
}

void LevelUpPopup::GenerateReward(RewardType reward, int quantity) {
  engine::Instantiate(*_rewardBarPrefab, _rewardsContainer).Show(reward, quantity);
  // Gems are credited while the row is made, not on closing, so Show must run once per level
  // reached. A tower row only informs.
  if (reward == RewardType::Gems) MergeProgress::Instance().ChangeGems(quantity);
  _theresNoRewards = false;
}

void LevelUpPopup::Close() { ClosePausingPopup(GetObject()); }

void MergeRecordPopup::Close() { ClosePausingPopup(GetObject()); }

void BossLevelResultUI::Describe(Schema<BossLevelResultUI>& schema) {
  using Self = BossLevelResultUI;
  schema.Base<mAnimEventTrigger>()
      .Field("OtherRoot", &Self::OtherRoot)
      .Field("SuccessRoot", &Self::SuccessRoot)
      .Field("FaildRoot", &Self::FaildRoot)
      .Field("moneyCount", &Self::moneyCount)
      .Field("gemsCount", &Self::gemsCount)
      .Field("getButton", &Self::getButton)
      .Field("RVButton", &Self::RVButton)
      .Field("AdReviveBtn", &Self::AdReviveBtn)
      .Field("TimeCountDown", &Self::TimeCountDown)
      .Field("CountDownText", &Self::CountDownText)
      .Field("FailCountDown", &Self::FailCountDown)
      .Field("bg", &Self::bg)
      .Field("bg_money", &Self::bg_money)
      .Field("bg_sprite_success", &Self::bg_sprite_success)
      .Field("bg_sprite_faild", &Self::bg_sprite_faild)
      .Field("bg_sprite_money_faild", &Self::bg_sprite_money_faild);
  schema.Handler("showSuccess", &Self::showSuccess)
      .Handler("showFaild", &Self::showFaild)
      .Handler("hide", &Self::hide)
      .Handler("hideSuccess", &Self::hideSuccess)
      .Handler("SkipSuccessAnime", &Self::SkipSuccessAnime)
      .Handler("countDownTime", &Self::countDownTime)
      .Handler("callBack", &Self::callBack)
      .Handler("GetButton", &Self::GetButton)
      .Handler("OnReviveBtn", &Self::OnReviveBtn);
}

void BossLevelResultUI::OnFirstFrame() {
  RVButton->Bind(*this, "callBack");
  getButton->Bind(*this, "GetButton");
  AdReviveBtn->Bind(*this, "OnReviveBtn");
  // Show(false) replaces the sprite of bg_money, so the one it starts with is kept here for
  // Show(true) to put back.
  _moneySpriteOnSuccess = bg_money->GetSprite();
}

void BossLevelResultUI::showSuccess() {
  Report("_show");
  ApplicationManager::GameEvent("passwin_level", std::to_string(Common::CM_LevelNow()));
  Show(true);
  // Show has to switch SuccessRoot on before its clip is played.
  SuccessRoot->GetComponentInChildren<engine::ClipPlayer>()->Play(kSuccessClip);
}

void BossLevelResultUI::showFaild() { Show(false); }

void BossLevelResultUI::Show(bool success) {
  constexpr float kClockSeconds = 8;
  // The turbo counts as of the moment the result appears; its running out later changes nothing. A
  // reward of 100 is owed as 200 under the turbo, and a watched video makes that 400.
  _owed = MergeEnemyManager::instance()->getBossReward() * (CoinTurboManager::instance()->IsDoubled ? 2.0f : 1.0f);
  moneyCount->SetText(EconomyUtils::BigNumberToString(*_owed));
  gemsCount->SetText(std::to_string(kBossGems));
  bg->SetSprite(success ? bg_sprite_success : bg_sprite_faild);
  bg_money->SetSprite(success ? _moneySpriteOnSuccess : bg_sprite_money_faild);
  OtherRoot->SetActive(true);
  SuccessRoot->SetActive(success);
  FaildRoot->SetActive(!success);

  engine::Text& clock = *(success ? CountDownText : FailCountDown);
  // A clock left over from the last result would go on writing to the same text.
  engine::StopTweens(clock.GetObject());
  // Real time lets the seconds run while the game is paused. Reaching zero only ends the display:
  // nothing is paid or closed from here.
  engine::TweenValue(clock.GetObject(), kClockSeconds, 0.0f, kClockSeconds, [&clock](float left) {
    clock.SetText(ClockText(engine::ToInt(left)));
  }).On(engine::Clock::Real);
}

void BossLevelResultUI::hide() {
  Report("_close");
  hideSuccess();
  FaildRoot->SetActive(false);
}

void BossLevelResultUI::hideSuccess() {
  // Without this the countdown could still reach zero and start a video for a closed screen.
  _videoCountdown.Stop();
  OtherRoot->SetActive(false);
  SuccessRoot->SetActive(false);
}

void BossLevelResultUI::SkipSuccessAnime() {
  constexpr float kPastTheEnd = 5;
  SuccessRoot->GetComponentInChildren<engine::ClipPlayer>()->Play(kSuccessClip, 1, kPastTheEnd);
}

void BossLevelResultUI::countDownTime(int seconds) {
  _videoCountdown.Stop();
  _videoCountdown = StartRoutine(CountDownToVideo(seconds));
}

Routine BossLevelResultUI::CountDownToVideo(int seconds) {
  TimeCountDown->SetText(ClockText(seconds));
  // Given 3, the text shows 3, 2, 1 and 0, one second apart; 0 or less goes straight to the video.
  while (seconds > 0) {
    co_await engine::Seconds(1);
    TimeCountDown->SetText(ClockText(--seconds));
  }
  callBack();
}

void BossLevelResultUI::callBack() {
  Report("_rv_click");
  Report("_rv_start");
  // With no video ready the screen stays open and the coins stay owed, so the take button can
  // still pay them.
  if (!CheckVideo()) return;
  const bool shown = ShowVideoHoldingTime([self = Ref<BossLevelResultUI>(this)](bool success) {
    Report("_rv_success");
    if (success) Report("_rv_get_reward");
    // By now hide may already have closed the screen. A video that was not completed still pays
    // the single amount.
    if (self) self->Pay(success);
    LogVideo(success);
  });
  if (!shown) {
    Report("_rv_fail");
    Pay(false);
  }
  Report("_rv_end");
  hide();
}

void BossLevelResultUI::GetButton() {
  Pay(false);
  hide();
}

void BossLevelResultUI::Pay(bool doubled) {
  using Currency = CoinAndGemController::CoinOrGenType;
  constexpr int kCoinIcons = 15, kGemIcons = 5;
  // Taking the value out makes a further call return at once. An amount of zero still counts as
  // owed, unlike an empty field.
  const std::optional<float> coins = std::exchange(_owed, std::nullopt);
  if (!coins) return;
  const int times = doubled ? 2 : 1;
  CoinAndGemController::instans->SpawnCoinsOrGems(Currency::Coin, kCoinIcons, *coins * static_cast<float>(times));
  CoinAndGemController::instans->SpawnCoinsOrGems(Currency::Gem, kGemIcons * times, kBossGems);
}

void BossLevelResultUI::OnReviveBtn() {
  if (!CheckVideo()) return;
  ShowVideoHoldingTime([](bool success) {
    LogVideo(success);
    // Enters the boss fight again through the entry button's own click handler. That button may be
    // gone when the video ends, hence the test.
    if (success && IntoBossBtn::instance) IntoBossBtn::instance->OnClickBtn();
  });
  hide();
}

}  // namespace game
