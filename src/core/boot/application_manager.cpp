#include "core/boot/application_manager.h"

#include "core/boot/system_util.h"
#include "core/data/cloud_config.h"
#include "core/data/cloud_data.h"
#include "core/framework/quorin_time.h"
#include "engine/render/quality.h"
#include "sdk/settings.h"
#include "services/analytics/kavojs_ga.h"

namespace game {
namespace {

constexpr int kQualityLevel = 3;
constexpr float kShadowDistance = 200;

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

void ChooseQuality() {
  engine::QualitySettings& quality = engine::Quality();
  quality.SetLevel(kQualityLevel);
  quality.shadows = engine::ShadowQuality::All;
  quality.shadowmaskMode = engine::ShadowmaskMode::DistanceShadowmask;
  quality.shadowDistance = kShadowDistance;
  quality.shadowProjection = engine::ShadowProjection::CloseFit;
  engine::LogInfo("[QualityLevel] : {}", quality.LevelName());
}

void TakeBossLifeRates() {
  CloudData& cloud = CloudData::Current();
  if (!cloud.LevelBossLifeRate.IsList()) return;
  for (const engine::Value& rates : cloud.LevelBossLifeRate.AsList()) cloud.SetLevelBossLifeRate(rates);
}

}  // namespace

bool ApplicationManager::OnPreInitialize() {
  const auto system = SystemUtil::SingletonAndCreate(true, true);
  // PENDING(AnalyticsUtil): AnalyticsUtil::SingletonAndCreate(true, true);
  // PENDING(QuvAdmobUtil): QuvAdmobUtil::SingletonAndCreate(true, true);
  StartGameAnalytics(*system);
  return true;
}

bool ApplicationManager::OnInitialize() {
  engine::LogInfo("ApplicationManager Initialize ...");
  ChooseQuality();
  // PENDING(CashShopManager): CashShopManager::SingletonAndCreate(true, true);
  // PENDING(MiuiRateUS): MiuiRateUS::SingletonAndCreate(true, false);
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

bool ApplicationManager::CustomEventEx(const std::string& prefix, const std::string& name, const std::string& type,
                                       const engine::Value& value) {
  return CustomEventEx(prefix, name, engine::Value::Map{{"Type", type}, {"Value", value}});
}

bool ApplicationManager::CustomEventEx(const std::string& prefix, const std::string& name,
                                       const engine::Value::Map& values) {
  engine::LogInfo("[Event] {}_{} {}", prefix, name, engine::ToJson(values));
  // PENDING(AnalyticsUtil): if (const auto analytics = AnalyticsUtil::Singleton()) {
  // analytics->Provider().LogEvent(prefix + "_" + name, values, {"AppsFlyer_Analytics_Provider",
  // "Umeng_Analytics_Provider"}); return true; } and drop the log line above
  return false;
}

void SDKDemo::Describe(Schema<SDKDemo>& schema) {
  schema.Handler("onClickInterstitialAd", &SDKDemo::onClickInterstitialAd)
      .Handler("onClickRewardvideoAd", &SDKDemo::onClickRewardvideoAd);
}

void SDKDemo::onClickInterstitialAd() {
  engine::LogInfo("Show InterstitialAd ...");
  // PENDING(QuvAdmobUtil): if (QuvAdmobUtil::Singleton()->ShowInterstitialAd([](bool, const auto&) {
  // engine::LogInfo("Show InterstitialAd ok"); })) return;
  engine::LogInfo("Show InterstitialAd fail");
}

void SDKDemo::onClickRewardvideoAd() {
  engine::LogInfo("Show RewardvideoAd ...");
  QuorinTime::SetTimeScale(0);
  // PENDING(QuvAdmobUtil): if (ShowRewardedVideoAd([](bool rewarded, const auto&) { if (rewarded) LogInfo("Rewarded
  // ok"); SetTimeScale(1); LogInfo("Show RewardvideoAd ok"); })) return;
  QuorinTime::SetTimeScale(1);
  engine::LogInfo("Show RewardvideoAd fail");
}

void QualitySet::Describe(Schema<QualitySet>& schema) {
  schema.Handler("QualitySettingInit", &QualitySet::QualitySettingInit);
}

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
