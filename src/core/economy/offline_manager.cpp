#include "core/economy/offline_manager.h"

#include "core/data/common.h"
#include "core/economy/economy_utils.h"
#include "core/economy/popup_manager.h"
#include "core/economy/reward_manager.h"
#include "core/progress/merge_progress.h"
#include "ui/forms/form_base.h"

namespace game {

void OfflineManager::OnPause(bool paused) {
  // The progress stamps the log-out time itself, just before it saves.
  if (paused) return;
  GiveBonus();
  MergeProgress::Instance().SetDbTime(Time::LocalNow());
}

void OfflineManager::GiveBonus() {
  constexpr int kFirstBossStep = 7;
  MergeProgress& progress = MergeProgress::Instance();
  const bool isBrandNew = progress.getVirtual60Level() <= 1 && progress.getTurretCount() <= 1;
  if (isBrandNew || !PopupManager::checkOffline() || progress.getBeginnerCount(kFirstBossStep) <= 0) return;
  if (WasAwayLongEnough()) ShowOffer();
}

bool OfflineManager::WasAwayLongEnough() {
  const double away = Time::LocalNow() - MergeProgress::Instance().LogOutTime;
  return engine::ToInt(away) > Common::kShortestAbsence;
}

void OfflineManager::ShowOffer() {
  FormBase::ShowForm("FormOffline");  // it reads LogOutTime as it opens
  MergeProgress::Instance().LogOutTime = Time::LocalNow();
}

float OfflineManager::CalculateGainForTime(int seconds) {
  constexpr float kLeast = 40;
  constexpr float kMost = 6000;
  const float paidSeconds = 565 * std::pow(std::log(std::pow(static_cast<float>(seconds), 0.273f) * 0.5f - 0.4f), 2.5f);
  if (std::isnan(paidSeconds)) return 0;
  return tools::RoundHalfToEven(std::clamp(paidSeconds, kLeast, kMost)) *
         RewardManager::instance()->GetTotalGoldPerSecond();
}

std::string OfflineManager::GetDayOfEarnings() {
  constexpr int kDay = 86400;
  return EconomyUtils::BigNumberToString(CalculateGainForTime(kDay));
}

}  // namespace game
