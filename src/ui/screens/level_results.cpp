/*
 * Handles the three forms around the end of a stage: the payment for a win, the offer to revive
 * after a defeat, and the last chance at the fence. Each form sets up its offer and texts as it
 * opens, and the two that run against time start a `RunOut` routine. The outcome reaches
 * `OnCompleted`, which pays or steers the enemy manager. The fence state in `GameMain` is shared
 * by all three, so a form that changes it also has to bring it back to normal or leave it broken
 * on purpose.
 */
#include "ui/screens/level_results.h"

#include "battle/enemies/damageable.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/merge_enemy.h"
#include "core/boot/application_manager.h"
#include "core/boot/game_main.h"
#include "core/data/common.h"
#include "core/economy/economy_data.h"
#include "core/economy/economy_utils.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/particles/particle_system.h"
#include "engine/tweens/tween.h"
#include "sdk/haptics.h"
#include "services/audio/sound_player.h"

namespace game {
namespace {

using FenceState = GameMain::eFenceState;

void SetFence(FenceState state) {
  // The forms can close while no `GameMain` exists, and then there is no fence to set.
  if (const Ref<GameMain> main = GameMain::instance()) main->SetFenceState(state);
}

void ShowSecondsLeft(int left, int total, engine::Text& number, engine::Image& dial) {
  number.SetText(std::to_string(left));
  // The dial fills as time runs out: 6 of 8 seconds left give 0.25, and 0 left gives 1. `total`
  // must not be zero.
  dial.SetFillAmount(1 - static_cast<float>(left) / static_cast<float>(total));
}

}  // namespace

void FormLevelComplete::Describe(Schema<FormLevelComplete>& schema) {
  using Self = FormLevelComplete;
  schema.Base<ReportingForm>()
      .Field("moneyCount", &Self::moneyCount)
      .Field("gemsCount", &Self::gemsCount)
      .Field("caidan", &Self::caidan)
      .Handler("PlayPartical", &Self::PlayPartical)
      .Handler("PlayCompleteMusic", &Self::PlayCompleteMusic);
}

void FormLevelComplete::OnEnable() {
  SetFence(FenceState::eWin);
  ReportingForm::OnEnable();
  ApplicationManager::GameEvent(dataname + "_level", std::to_string(Common::CM_LevelNow()));
}

void FormLevelComplete::OnFirstFrame() {
  constexpr int kTripleGems = 3;
  // A win ends the run of defeats, and brings the price of the next revive back to its start.
  MergeProgress::Instance().failCount = MergeProgress::Instance().reviveCount = 0;
  gems = kTripleGems;
  rwdgems = 0;
  // Fixed once here and paid from the same field in `OnCompleted`, so the sum matches the text.
  rwdcoin = Common::getDynamicPrice(EconomyData::GetSuggetChestLevel());
  Common::CalculateTime();
  moneyCount->SetText(EconomyUtils::BigNumberToString(rwdcoin));
  gemsCount->SetText(std::to_string(rwdgems));
}

// Undoes the `eWin` that `OnEnable` set, whichever way the form goes away.
void FormLevelComplete::OnDestroy() { SetFence(FenceState::eNormal); }

void FormLevelComplete::OnCompleted(int type) {
  // A reward of 200 coins becomes 600 for gems, 400 for a video and 200 for any other outcome, a
  // refusal included.
  const float times = type == kPaidGems ? 3 : type == kWatchedVideo ? 2 : 1;
  Common::ChangeCoin(rwdcoin * times, true);
  MergeEnemyManager::instance()->BossDiedCoroutineStep2();
  MergeProgress::Instance().curWave = 1;
}

void FormLevelComplete::PlayPartical() { caidan->Play(); }

void FormLevelComplete::PlayCompleteMusic() { SoundPlayer::Play(SoundType::CompleteMusic); }

void FormLevelFail::Describe(Schema<FormLevelFail>& schema) {
  using Self = FormLevelFail;
  schema.Base<ReportingForm>()
      .Field("prosesImage", &Self::prosesImage)
      .Field("redMask", &Self::redMask)
      .Field("adBtn", &Self::adBtn)
      .Field("gemBtn", &Self::gemBtn)
      .Field("gemCountText", &Self::gemCountText);
}

void FormLevelFail::OnEnable() {
  constexpr int kFirstReviveGems = 5;
  sdk::Haptic(sdk::HapticKind::Failure);
  // Static, so it outlives the form. Without this reset an accepted revive would still count after
  // a later, refused one.
  isRevive = false;
  Common::CalculateTime();
  // The price grows with the revives counted so far: 5 gems at none, 7 at two.
  gems = MergeProgress::Instance().reviveCount + kFirstReviveGems;
  gemCountText->SetText(std::to_string(gems));
  ++MergeProgress::Instance().failCount;
  ReportingForm::OnEnable();
  MergeEnemyManager::instance()->StopSpawn();
  StartRoutine(RunOut());
}

Routine FormLevelFail::RunOut() {
  constexpr int kSeconds = 8;
  constexpr float kMaskAlpha = 0.5f, kMaskSeconds = 0.3f;
  // Zero is shown for a second too, so the buttons lock nine seconds after opening, not eight. The
  // form itself stays open.
  for (int left = kSeconds; left >= 0; --left) {
    ShowSecondsLeft(left, kSeconds, *textCountDown, *prosesImage);
    co_await engine::Seconds(1);
  }
  adBtn->SetInteractable(false);
  gemBtn->SetInteractable(false);
  adBtn->GetObject().Child(0).SetActive(false);
  engine::TweenValue(redMask->GetObject(), 0.0f, kMaskAlpha, kMaskSeconds,
                     [this](float alpha) { redMask->SetColor(redMask->GetColor().WithAlpha(alpha)); });
}

void FormLevelFail::OnDisable() {
  ReportingForm::OnDisable();
  if (Common::CM_UseBuilder) IntoBossBtn::Offer();
  // Cleared on every way out, so that no boss fight is still marked as running once the form is
  // gone.
  MergeProgress::Instance().SetIsIntoBossFight(false);
}

void FormLevelFail::OnDestroy() { SetFence(FenceState::eNormal); }

void FormLevelFail::OnCompleted(int type) {
  MergeEnemyManager& waves = *MergeEnemyManager::instance();
  if (type != kRefused) {
    isRevive = true;
    // Moved back before the boss is dismissed below: from wave 7 the manager is set to 6. A
    // refusal leaves the number alone.
    waves.SetWaveNow(waves.waveNow() - 1);
    Report(fmt::format("_level_{}", Common::CM_LevelNow()));
  }
  // Runs for a refusal as well, since the lost fight has to be cleared away in either case.
  waves.DismissBossStep2();
  SetFence(FenceState::eNormal);
  sdk::Haptic();
}

void FormFence::Describe(Schema<FormFence>& schema) {
  schema.Base<ReportingForm>()
      .Field("deathCountDown", &FormFence::deathCountDown)
      .Field("prosesImage", &FormFence::prosesImage)
      .Field("guidingHand", &FormFence::guidingHand);
}

void FormFence::OnEnable() {
  useTime = Time::LocalNow();
  for (const Ref<Object>& sparks : engine::FindObjectsWithTag("Dianwang")) {
    // Kept in the list so that `OnDisable` can stop the same effects without searching again.
    dianwang.emplace_back(sparks->GetComponent<engine::ParticleSystem>())->Play();
  }
  _runningOut = StartRoutine(RunOut());
  ReportingForm::OnEnable();
}

void FormFence::OnDisable() {
  // Without this a countdown could outlast an accepted offer and still break the fence.
  _runningOut.Stop();
  // The list is emptied on the way, so that a second opening does not add to old entries. An
  // effect may have been destroyed meanwhile, hence the check.
  for (const Ref<engine::ParticleSystem>& sparks : std::exchange(dianwang, {})) {
    if (sparks) sparks->Stop();
  }
  ReportingForm::OnDisable();
}

Routine FormFence::RunOut() {
  constexpr int kSeconds = 6, kHandFrom = 4;
  // Seven steps, from 6 down to 0. The hand comes up at 4, after two seconds without an answer.
  for (int left = kSeconds; left >= 0; --left) {
    ShowSecondsLeft(left, kSeconds, *deathCountDown, *prosesImage);
    guidingHand->SetActive(left <= kHandFrom);
    co_await engine::Seconds(1);
  }
  // Reached only when the countdown ends undisturbed. The fence is marked broken before the defeat
  // is started.
  SetFence(FenceState::eBroken);
  MergeEnemyManager::instance()->NormalFail();
}

void FormFence::OnAdRewardStart(bool result) {
  Report("_click");
  // Measured from the opening of the form to the tap, before the base form goes on with the video.
  Report(fmt::format("_click_sec_{}", engine::ToInt(Time::LocalNow() - useTime)));
  ReportingForm::OnAdRewardStart(result);
}

void FormFence::OnCompleted(int type) {
  if (type == kRefused) return;
  MergeEnemyManager& waves = *MergeEnemyManager::instance();
  waves.StopWave();
  // A copy, since each death takes its enemy off the list.
  for (const Ref<MergeEnemy>& enemy : std::vector(waves.Enemies())) {
    // Damage equal to the life that is left, whatever the enemy's strength. Bosses are spared.
    if (!enemy->IsBoss()) enemy->GetDamageable().justDamage(enemy->GetDamageable().CurrentLife);
  }
  SetFence(FenceState::eNormal);
  Report(fmt::format("_level_{}", Common::CM_LevelNow()));
}

}  // namespace game
