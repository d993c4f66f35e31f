/*
 * Owns the three ad units, updates the progress that goes with showing ads, and builds the
 * analytics events for ads and purchases. OnInitialize starts the IronSourceUtil hub before
 * creating the units, since their loads and shows install listeners on it. Until then the units
 * are empty and the show methods return false without using the callback, though the progress is
 * changed all the same. ReportAdData serves the other direction: the hub calls it as SDK events
 * arrive.
 */
#include "services/ads/quv_admob_util.h"

#include "core/boot/application_manager.h"
#include "core/data/cloud_data.h"
#include "core/data/common.h"
#include "core/progress/merge_progress.h"
#include "sdk/ads.h"
#include "services/ads/iron_source_util.h"
#include "services/analytics/analytics_util.h"

namespace game {
namespace {

using engine::Value;

/// The videos of the install day that send an event of their own.
const std::map<int, const char*> kMilestones = {
    {5, "mobile_5rv_end"}, {10, "mobile_10rv_end"}, {15, "mobile_15rv_end"}, {20, "mobile_20rv_end"}};

const std::map<TypeAd, const char*> kTypeSuffixes = {
    {TypeAd::Interstitial, "_interstitial"}, {TypeAd::Rewardedvideo, "_rewardedvideo"}, {TypeAd::Banner, "_banner"}};

// Also decides which actions are sent: ReportAdData drops an action that has no suffix here.
const std::map<ActionAd, const char*> kActionSuffixes = {{ActionAd::OK, "_opened"},
                                                         {ActionAd::CLICK, "_click"},
                                                         {ActionAd::PLAY_OK, "_rewarded"},
                                                         {ActionAd::CLOSE, "_closed"},
                                                         {ActionAd::REQUEST, "_request"},
                                                         {ActionAd::ADS_SHOW, "_show"},
                                                         {ActionAd::ADS_REQ_OK, "_loaded_ok"},
                                                         {ActionAd::ADS_REQ_FAIL, "_loaded_fail"}};

const std::map<AdFailure, const char*> kFailureTexts = {{AdFailure::NoFill, "no fill"},
                                                        {AdFailure::NetworkError, "network error"},
                                                        {AdFailure::InternalError, "internal error"}};

}  // namespace

bool QuvAdmobUtil::OnInitialize() {
  IronSourceUtil::Init();
  _interstitialAd.emplace();
  _rewardedvideoAd.emplace();
  _bannerAd.emplace();
  engine::LogInfo("[QuvAdmobUtil] initialize Ended.");
  return true;
}

void QuvAdmobUtil::OnPause(bool paused) { sdk::Ads().onApplicationPause(paused); }

bool QuvAdmobUtil::ShowRewardedVideoAd(AdCallback callback) {
  MergeProgress& progress = MergeProgress::Instance();
  progress.tdADS = tools::SaturatingAdd(progress.tdADS, 1);
  progress.gameTime = 0;
  // A video stamps the time of the last ad only when the cloud data asks for it; an interstitial
  // stamps it in any case.
  if (CloudData::Current().isRVCalADTime == 1) progress.LastADTime = Time::LocalNow();
  progress.rvcount = tools::SaturatingAdd(progress.rvcount, 1);
  // The count has already grown, so the step from 4 to 5 sends "mobile_5rv_end" before the video
  // is shown, and the step to 6 sends nothing.
  if (progress.newer() == 0 && kMilestones.contains(progress.rvcount)) {
    ApplicationManager::CustomEventEx("fb", kMilestones.at(progress.rvcount), "", "");
  }
  Common::CM_ADChance = 0;
  return _rewardedvideoAd && _rewardedvideoAd->Show(std::move(callback));
}

bool QuvAdmobUtil::ShowInterstitialAd(AdCallback callback) {
  MergeProgress::Instance().LastADTime = Time::LocalNow();
  return _interstitialAd && _interstitialAd->Show(std::move(callback));
}

void QuvAdmobUtil::ReportAdData(TypeAd type, ActionAd action, const std::optional<std::string>& adapterName,
                                AdFailure failure) {
  // The lookup of the action's suffix below relies on this check, since at() throws on a missing
  // key. A reward belongs to videos alone, so PLAY_OK for a banner or an interstitial is dropped.
  if (!kActionSuffixes.contains(action) || (action == ActionAd::PLAY_OK && type != TypeAd::Rewardedvideo)) return;
  const char* kind = kTypeSuffixes.contains(type) ? kTypeSuffixes.at(type) : "_unknow";
  const char* reason = kFailureTexts.contains(failure) ? kFailureTexts.at(failure) : "unknow";
  // Rewardedvideo with PLAY_OK gives "ad_rewardedvideo_rewarded"; a type without a suffix, such as
  // Normal, gives "ad_unknow_click" for CLICK.
  AnalyticsUtil::Send(fmt::format("ad{}{}", kind, kActionSuffixes.at(action)),
                      Value::Map{{AnalyticsKey::Type, adapterName.value_or("none")},
                                 {AnalyticsKey::Value, 1},
                                 {AnalyticsKey::Message, action == ActionAd::ADS_REQ_FAIL ? reason : ""}});
}

// AdjustAnalyticsProvider::TrackPurchase reads the product, count and price under these same keys,
// so the two have to change together.
void QuvAdmobUtil::ReportIAPData(const std::string& name, const std::string& productID, float price, int amount) {
  AnalyticsUtil::Send(name, Value::Map{{AnalyticsKey::Name, AnalyticsValue::PURCHASE},
                                       {AnalyticsKey::Result, AnalyticsValue::OK},
                                       {AnalyticsKey::ContentId, productID},
                                       {AnalyticsKey::Currency, kPriceCurrency},
                                       {AnalyticsKey::Price, price},
                                       {AnalyticsKey::Count, amount}});
}

// Rounds to the nearest millisecond: 1.2346 seconds gives 1235, where a plain cast would give
// 1234.
int64_t QuvAdmobUtil::GetTimeStampMS() { return std::llround(Time::UtcNow().UnixSeconds() * 1000); }

}  // namespace game
