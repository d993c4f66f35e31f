/*
 * Paces interstitial ads and reports ad events under a placement name. `InterstitialAdChance` goes
 * by the cloud settings and the time since the last ad, while `ShowInstertitial` goes by a count
 * of calls and collected game time, and stops the game's time. The two push functions remember the
 * last name given, so an event pushed without one is reported under it.
 */
#include <span>

#include "core/boot/application_manager.h"
#include "core/data/cloud_data.h"
#include "core/data/common.h"
#include "core/framework/quorin_time.h"
#include "core/progress/merge_progress.h"
#include "services/ads/quv_admob_util.h"
#include "ui/forms/auto_pause.h"

namespace game::Common {
namespace {

constexpr int kFirstStageWithAds = 3;

/// What the analytics dashboards call each `AdPlacement`.
constexpr std::array kPlacementNames = {"关闭技能重选", "关卡结束", "关闭商店", "关闭转盘",
                                        "关闭任务",     "关闭建造", "每波插屏"};

void Report(std::span<const char* const> events, int type, const std::string& placement) {
  // A type outside the list reports nothing, though the caller has already stored the name.
  if (type >= 0 && type < std::ssize(events)) ApplicationManager::GameEvent(events[type], placement);
}

bool IsPacedAdDue() {
  const CloudData& cloud = CloudData::Current();
  const MergeProgress& progress = MergeProgress::Instance();
  // The comparison is strict: an ad is not yet due when exactly `adTimes` have passed.
  return cloud.useInterstitialAd != 0 && progress.isnoads != 1 && progress.rvcount <= cloud.rv4NoADCount &&
         CM_LevelNow() >= kFirstStageWithAds && Time::LocalNow() - progress.LastADTime > cloud.adTimes;
}

}  // namespace

void InterstitialAdChance(int type) {
  if (!IsPacedAdDue()) return;
  const Ref<QuvAdmobUtil> ads = QuvAdmobUtil::Singleton();
  if (!ads) return;
  if (!ads->IsInterstitialReady()) {
    // This chance is given up; the request can only serve a later one.
    ads->RequestInterstitialAd();
    return;
  }
  ads->ShowInterstitialAd(nullptr);
  // Types count from 1, so type 7 names the last placement. Any other type still shows the ad but
  // sends no event.
  if (type >= 1 && type <= std::ssize(kPlacementNames)) PushISData(0, kPlacementNames[type - 1]);
}

void ShowInstertitial() {
  MergeProgress& progress = MergeProgress::Instance();
  if (progress.userLevel > 0) return;
  ++*CM_ADChance;
  // Reaching either limit is enough, and both counters then restart, even if no ad can be shown.
  if (progress.gameTime < CM_ADByTimes && CM_ADChance < CM_ADByChance) return;
  progress.gameTime = 0;
  CM_ADChance = 0;
  // Time stops before the ad is asked for. The callback resumes it if the ad is accepted, the last
  // line if not; without that fallback the game would stay frozen.
  QuorinTime::SetTimeScale(0);
  const Ref<QuvAdmobUtil> ads = QuvAdmobUtil::Singleton();
  if (ads && ads->ShowInterstitialAd([](bool, const engine::Value&) { AutoPause::ResumeUnlessHeld(); })) return;
  AutoPause::ResumeUnlessHeld();
}

void CalculateTime() {
  // Only the seconds of the started minute count, which spaces the ads out.
  MergeProgress::Instance().gameTime += static_cast<float>(std::trunc(std::fmod(Time::LocalNow() - *CM_startTime, 60)));
}

void PushISData(int type, const std::optional<std::string>& name) {
  if (name) ISADDataName = *name;
  Report(std::array{"ad_interstitial_show", "ad_interstitial_click"}, type, ISADDataName);
}

void PushRVData(int type, const std::optional<std::string>& name) {
  if (name) RVADDataName = *name;
  Report(std::array{"ad_video_show", "ad_video_end", "ad_video_click"}, type, RVADDataName);
}

}  // namespace game::Common
