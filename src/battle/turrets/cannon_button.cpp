/*
 * Runs the button of a cannon that recharges with wall-clock time, and the guide that shows how to
 * aim it. The charge is derived from the saved time of the last start, so nothing has to count
 * while the game is closed. A full charge or a rewarded video leads to `MStart`, which opens the
 * shooting camera, saves the new start time and launches `Guide`. `OnFrame` redraws the charge and
 * the hold countdown from that state.
 */
#include "battle/turrets/cannon_button.h"

#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/merge_enemy.h"
#include "battle/mesh_list.h"
#include "core/boot/application_manager.h"
#include "core/framework/quorin_time.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "services/ads/quv_admob_util.h"
#include "services/platform/miui_rate_us.h"
#include "ui/forms/form_base.h"
#include "ui/forms/held_video.h"
#include "ui/forms/message_prompter.h"
#include "ui/tutorial/spotlight.h"

namespace game {
namespace {

// The countdown's full length, and the divisor that turns the time left into a fill amount.
constexpr float kHoldSeconds = 5;
constexpr Color kCharging{0.4f, 0.4f, 0.4f, 0.8f};

}  // namespace

void AskForRating() {
  // This is set before the dialog is looked up, so the question counts as asked even when there is
  // no dialog to show it.
  MergeProgress::Instance().isGrade = true;
  if (const auto dialog = MiuiRateUS::Singleton())
    dialog->showDialog("Game Rating:", "Give five star feedback, please?");
}

void zhupaostart::Describe(Schema<zhupaostart>& schema) {
  schema.Field("waitMinite", &zhupaostart::waitMinite)
      .Field("CameraShoot", &zhupaostart::CameraShoot)
      .Field("zhunxinImage", &zhupaostart::zhunxinImage)
      .Field("zhupaoUI", &zhupaostart::zhupaoUI)
      .Field("imageProgress", &zhupaostart::imageProgress)
      .Field("progressText", &zhupaostart::progressText)
      .Field("huo", &zhupaostart::huo)
      .Field("zhupaoui", &zhupaostart::zhupaoui)
      .Field("mask", &zhupaostart::mask)
      .Field("hand", &zhupaostart::hand)
      .Field("T", &zhupaostart::T)
      .Field("holdTimeReport", &zhupaostart::holdTimeReport)
      .Field("holdImage", &zhupaostart::holdImage)
      .Handler("showZhupao", &zhupaostart::showZhupao)
      .Handler("seeVideo2GetZhuPao", &zhupaostart::seeVideo2GetZhuPao);
}

float zhupaostart::Charge() const {
  // The difference is in seconds. With a `waitMinite` of 10, a start 240 seconds ago is 4 minutes
  // and gives a charge of 0.4. The clamp also covers a device clock that was set back, which would
  // make the difference negative.
  const double minutes = (Time::LocalNow() - MergeProgress::Instance().zhupaoShejiShiJianLast) / 60;
  return engine::Clamp01(static_cast<float>(minutes / waitMinite));
}

void zhupaostart::OnFrame() {
  if (!imageProgress) return;
  const float charge = Charge();
  const bool full = charge >= 1;
  imageProgress->SetFillAmount(charge);
  progressText->SetText(fmt::format("{}%", std::nearbyint(charge * 100)));
  progressText->SetEnabled(!full);
  huo->SetActive(full);
  GetComponent<engine::Image>()->SetColor(full ? engine::kWhite : kCharging);
  // The two markers are hidden here while charging, but a full charge does not bring them back;
  // showing them is left to other code.
  if (!full) {
    for (const char* name : {"freeIcon", "UseCountDown"}) zhupaoUI->Find(name)->SetActive(false);
  }
  ShowHoldCountdown();
}

void zhupaostart::ShowHoldCountdown() {
  // The countdown runs while `zhupaoui` is active and is put back to its full length otherwise.
  // With 3 of 5 seconds left the ring is filled to 0.6 and the text reads 3.
  const bool holding = holdTime > 0 && zhupaoui->IsActiveSelf();
  holdTime = holding ? holdTime - Time::Delta() : kHoldSeconds;
  holdImage->SetFillAmount(holdTime / kHoldSeconds);
  // The last step can take `holdTime` below zero, which the text must not show.
  holdTimeReport->SetText(fmt::format("{:.0f}", std::max(0.0f, holdTime)));
  holdImage->GetObject().SetActive(holding);
  holdTimeReport->GetObject().SetActive(holding);
  imageProgress->GetObject().SetActive(!holding);
  progressText->GetObject().SetActive(!holding);
}

void zhupaostart::showZhupao() {
  MergeProgress::Instance().isZhupaoClicked = true;
  if (Charge() >= 1) return MStart();
  FormBase::ShowForm("FormZhupao");
}

void zhupaostart::seeVideo2GetZhuPao() {
  ApplicationManager::GameEvent("skillsynthesis_click", "");
  const auto ads = QuvAdmobUtil::Singleton();
  if (!ads->IsRewardedVideoReady()) {
    ads->RequestRewardedVideoAd();
    return Toast(MessageType::NoVideos);
  }
  ApplicationManager::GameEvent("skillsynthesis_rv_start", "");
  // The video may outlive this component, so the callback keeps a reference and tests it before
  // use.
  const bool shown = ShowVideoHoldingTime([self = Ref<zhupaostart>(this)](bool success) {
    if (self) self->EndVideo(success);
  });
  if (!shown) {
    engine::LogInfo("Show RewardvideoAd fail");
    ApplicationManager::GameEvent("skillsynthesis_rv_fail", "none");
  }
  ApplicationManager::GameEvent("skillsynthesis_rv_end", "none");
}

void zhupaostart::EndVideo(bool success) {
  ApplicationManager::GameEvent("skillsynthesis_rv_success", "");
  if (!success) return engine::LogInfo("Show RewardvideoAd fail");
  ApplicationManager::GameEvent("skillsynthesis_rv_get_reward", "");
  // The reward starts the cannon directly, whatever the charge, and the recharge begins again from
  // this moment.
  MStart();
  engine::LogInfo("Show RewardvideoAd ok");
}

void zhupaostart::MStart() {
  engine::RectTransform::Of(*zhunxinImage).SetAnchoredPosition({0, 0});
  CameraShoot->SetActive(true);
  MergeProgress::Instance().zhupaoShejiShiJianLast = Time::LocalNow();
  isYinDaoEnd = false;
  // A guide that is still running is kept, because a second one would compete with it for the hand
  // and the time scale.
  if (!_guide.IsRunning()) _guide = StartRoutine(Guide());
}

Routine zhupaostart::Guide() {
  constexpr double kPatienceSeconds = 2;
  // Real time is used because the guide sets the time scale to 0, and a scaled clock would then
  // stand still.
  const double start = Time::RealNow();
  bool shown = false;
  do {
    const double waited = Time::RealNow() - start;
    // The exchange is reached once the wait is over and lets `ShowGuide` run a single time. A
    // player who presses within 2 seconds does not see the guide.
    if (waited >= kPatienceSeconds && !std::exchange(shown, true)) ShowGuide(true);
    SweepHand(waited);
    co_await engine::NextFrame();
  } while (!isYinDaoEnd && !engine::Input::PointerPressed());

  isYinDaoEnd = true;
  hand->SetActive(false);
  // Closing a guide that was not opened would still set the time scale to 1 and hide `zhupaoui`,
  // so this depends on `shown`.
  if (shown) ShowGuide(false);
}

void zhupaostart::ShowGuide(bool shown) {
  // Closing sets the scale to 1, not to whatever it was before the guide opened.
  QuorinTime::SetTimeScale(shown ? 0 : 1);
  for (const Ref<Object>& part : {zhupaoui, mask, hand}) part->SetActive(shown);
  if (const Ref<MaskSize> hole = mask->GetComponent<MaskSize>(); hole && shown) {
    constexpr int kHoleSize = 500;
    hole->screenPos = Vec2(0);
    hole->width = hole->height = kHoleSize;
  }
}

// Moves the hand from the crosshair to an enemy over `T` seconds and starts over: with a `T` of 2,
// second 5 is 2.5 sweeps, so the hand is halfway. The enemy is looked up on each call, so the path
// follows it, and with no enemy the hand stays where it is.
void zhupaostart::SweepHand(double seconds) {
  const Ref<MergeEnemy> enemy = MergeEnemyManager::instance()->FindCanAttakeOne();
  if (!enemy) return;
  const float progress = engine::Repeat(static_cast<float>(seconds) / T, 1);
  hand->SetPosition(engine::Lerp(zhunxinImage->Position(), MeshList::Instance->ToCanvas(enemy->Position()), progress));
}

Routine zhupaostart::DelayShowGradePopup() {
  co_await engine::Seconds(1);
  // Both conditions are read after the wait, so a rating asked for during that second prevents a
  // second question.
  if (holdTime <= 0 && !MergeProgress::Instance().isGrade) AskForRating();
}

}  // namespace game
