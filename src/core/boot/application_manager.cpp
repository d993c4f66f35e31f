/*
 * Brings the services up in two steps and funnels the analytics events into one sender.
 * OnPreInitialize() creates the system information first, because the analytics profile is filled
 * from it; OnInitialize() sets the render quality, creates further services and loads the cloud
 * data. The event methods differ in how they take their prefix and values, and all meet in
 * CustomEventImpl(). Of the two components at the end, one shows ads on request and the other
 * writes a second preset into the same global quality settings.
 */
#include "core/boot/application_manager.h"

#include "core/boot/system_util.h"
#include "core/data/cloud_config.h"
#include "core/data/cloud_data.h"
#include "core/framework/quorin_time.h"
#include "engine/render/quality.h"
#include "sdk/settings.h"
#include "services/ads/quv_admob_util.h"
#include "services/analytics/analytics_util.h"
#include "services/analytics/kavojs_ga.h"
#include "services/billing/cash_shop_manager.h"
#include "services/platform/miui_rate_us.h"
#include "ui/forms/auto_pause.h"

namespace game {
namespace {

constexpr int kQualityLevel = 3;
// Shared by ChooseQuality() and QualitySettingInit(), so a change here moves the shadows of both
// presets.
constexpr float kShadowDistance = 200;

// Needs a SystemUtil that is already initialised, since the package name, version and bundle code
// are copied out of it. The whole profile is set before Init() is called.
void StartGameAnalytics(const SystemUtil& system) {
  KavojsGA::SetAppProfile("appKey", sdk::Settings().appKey);
  KavojsGA::SetAppProfile("appName", "RivetRampart");
  KavojsGA::SetAppProfile("version", "1.10");
  KavojsGA::SetAppProfile("bundleVersion", system.packageVersion());
  KavojsGA::SetAppProfile("bundleCode", system.packageBundleCode());
  KavojsGA::SetAppProfile("bundleID", system.packageName());
  KavojsGA::SetAppProfile("lang", "0");
  KavojsGA::SetAppProfile("channel", "GooglePlay");
  KavojsGA::Init();
}

// The level goes in first and the single fields after it, so the values written here have the last
// word over whatever the level brings.
void ChooseQuality() {
  engine::QualitySettings& quality = engine::Quality();
  quality.SetLevel(kQualityLevel);
  quality.shadows = engine::ShadowQuality::All;
  quality.shadowmaskMode = engine::ShadowmaskMode::DistanceShadowmask;
  quality.shadowDistance = kShadowDistance;
  quality.shadowProjection = engine::ShadowProjection::CloseFit;
  engine::LogInfo("[QualityLevel] : {}", quality.LevelName());
}

// A value that is not a list leaves the rates alone, and so does an empty list. Otherwise the
// entries are handed over one at a time, in list order.
void TakeBossLifeRates() {
  CloudData& cloud = CloudData::Current();
  if (!cloud.LevelBossLifeRate.IsList()) return;
  for (const engine::Value& rates : cloud.LevelBossLifeRate.AsList()) cloud.SetLevelBossLifeRate(rates);
}

}  // namespace

bool ApplicationManager::OnPreInitialize() {
  const auto system = SystemUtil::SingletonAndCreate(true, true);
  AnalyticsUtil::SingletonAndCreate(true, true);
  QuvAdmobUtil::SingletonAndCreate(true, true);
  StartGameAnalytics(*system);
  return true;
}

bool ApplicationManager::OnInitialize() {
  engine::LogInfo("ApplicationManager Initialize ...");
  ChooseQuality();
  CashShopManager::SingletonAndCreate(true, true);
  MiuiRateUS::SingletonAndCreate(true, false);
  // Load() stands before the routine that carries TakeBossLifeRates(), which reads and writes the
  // same CloudData.
  CloudData::Current().Load();
  StartRoutine(CloudConfig::CloudCoroutine(TakeBossLifeRates));
  return true;
}

bool ApplicationManager::GameEvent(const std::string& name, const std::string& type, const engine::Value& value) {
  return CustomEventEx(CUSTOM_EVENT_PREFIX_GAME, name, type, value);
}

bool ApplicationManager::GameCustomEvent(const std::string& name, const engine::Value::Map& values) {
  return CustomEventEx(CUSTOM_EVENT_PREFIX_GAME, name, values);
}

// Packs type and value into a map and passes it to the map overload. GameEvent("offline_show",
// "none") thus arrives with the default value 1 and is sent as "game_offline_show" with Type
// "none" and Value 1.
bool ApplicationManager::CustomEventEx(const std::string& prefix, const std::string& name, const std::string& type,
                                       const engine::Value& value) {
  return CustomEventEx(prefix, name, engine::Value::Map{{"Type", type}, {"Value", value}});
}

bool ApplicationManager::CustomEventEx(const std::string& prefix, const std::string& name,
                                       const engine::Value::Map& values) {
  return CustomEventImpl(prefix, name, values);
}

bool ApplicationManager::CustomEventImpl(const std::string& prefix, const std::string& name,
                                         const engine::Value::Map& values) {
  return AnalyticsUtil::Send(prefix + "_" + name, values);
}

void SDKDemo::Describe(Schema<SDKDemo>& schema) {
  schema.Handler("onClickInterstitialAd", &SDKDemo::onClickInterstitialAd)
      .Handler("onClickRewardvideoAd", &SDKDemo::onClickRewardvideoAd);
}

void SDKDemo::onClickInterstitialAd() {
  engine::LogInfo("Show InterstitialAd ...");
  const auto onClosed = [](bool shown, const engine::Value&) {
    engine::LogInfo("{}", shown ? "Show InterstitialAd ok" : "Show InterstitialAd fail");
  };
  QuvAdmobUtil::Singleton()->ShowInterstitialAd(onClosed);
}

// Time stops before the video is asked for. If the request is accepted, onEnded lets time run
// again, with or without a reward; if it is refused, the method does so itself.
void SDKDemo::onClickRewardvideoAd() {
  engine::LogInfo("Show RewardvideoAd ...");
  QuorinTime::SetTimeScale(0);
  const auto onEnded = [](bool rewarded, const engine::Value&) {
    if (rewarded) engine::LogInfo("Rewarded ok");
    AutoPause::ResumeUnlessHeld();
    engine::LogInfo("Show RewardvideoAd ok");
  };
  if (QuvAdmobUtil::Singleton()->ShowRewardedVideoAd(onEnded)) return;
  AutoPause::ResumeUnlessHeld();
  engine::LogInfo("Show RewardvideoAd fail");
}

void QualitySet::Describe(Schema<QualitySet>& schema) {
  schema.Handler("QualitySettingInit", &QualitySet::QualitySettingInit);
}

// Leaves the quality level as it is and changes single fields only. Shadow resolution and
// anti-aliasing are not among the fields ChooseQuality() writes, so calling that afterwards does
// not set them back by name.
void QualitySet::QualitySettingInit() {
  engine::QualitySettings& quality = engine::Quality();
  quality.shadows = engine::ShadowQuality::All;
  quality.shadowResolution = engine::ShadowResolution::Medium;
  quality.shadowProjection = engine::ShadowProjection::StableFit;
  quality.shadowDistance = kShadowDistance;
  quality.shadowmaskMode = engine::ShadowmaskMode::Shadowmask;
  quality.antiAliasing = 0;
}

}  // namespace game
