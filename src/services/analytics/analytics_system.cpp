/*
 * Fixes the moment the game was first opened and fans events out to the providers. Initialize
 * settles that moment first, then OnInitialize passes it to each provider and starts it. The
 * LogEvent_ helpers and the shorter overloads only shape their arguments and end in the virtual
 * LogEvent with a name, values and ignored ids, which AnalyticsSystemProvider overrides. Events
 * sent before a provider is ready are not queued.
 */
#include "services/analytics/analytics_system.h"

#include "engine/base/log.h"
#include "engine/store/key_value_store.h"
#include "services/analytics/adjust_provider.h"
#include "services/analytics/facebook_provider.h"
#include "services/analytics/firebase_provider.h"
#include "services/analytics/script_bridge.h"
#include "services/analytics/unix_time.h"
#include "tools/storage/player_pref_field.h"

namespace game {
namespace {

using engine::Prefs;
using engine::Value;

constexpr const char* kFirstOpenKey = "analytics_provider_first_app_opened_time";
constexpr const char* kOpenCountKey = "analytics_provider_app_opened_count";

}  // namespace

uint64_t AnalyticsSystem::timeStampMS() { return UnixMilliseconds(); }

bool AnalyticsSystem::Initialize() {
  if (_initialized) return true;
  // Must precede OnInitialize, which copies the first-open time into the providers and logs the
  // days of use.
  OnFirstAppOpenedTime();
  OnInitialize();
  _initialized = true;
  return true;
}

void AnalyticsSystem::OnFirstAppOpenedTime() {
  const engine::DateTime now = engine::Time::LocalNow();
  if (!ParseFirstOpenTime(Prefs().GetString(kFirstOpenKey))) {
    // The old text has to be set aside before the next line overwrites its key.
    tools::PlayerPrefUtil::SetAsideUnreadable(kFirstOpenKey, "The date and time of the first start");
    Prefs().SetString(kFirstOpenKey, FormatFirstOpenTime(now));
  }
  // Read back even when just written, so that the first run holds the same value, cut to four
  // decimals, that later runs will parse.
  _localFirstAppOpenedTime = ParseFirstOpenTime(Prefs().GetString(kFirstOpenKey)).value_or(now);
  _userRetentionTime = now - _localFirstAppOpenedTime;
  Prefs().SetFloat("analytics_provider_retention_time", static_cast<float>(userRetentionTime()));
  Prefs().SetFloat("analytics_provider_retention_days", static_cast<float>(userRetentionDays()));
}

void AnalyticsSystem::LogEvent_Log(const std::string& key, const Value& value, const IgnoredProviders& ignore) {
  LogEvent(AnalyticsType::LOG, key, value, ignore);
}

void AnalyticsSystem::LogEvent_LogMessage(const Value& value, const IgnoredProviders& ignore) {
  LogEvent_Log(AnalyticsKey::Message, value, ignore);
}

void AnalyticsSystem::LogEvent_Game(const AnalyticsValues& values, const IgnoredProviders& ignore) {
  LogEvent(AnalyticsType::GAME, values, ignore);
}

void AnalyticsSystem::LogEvent_GameLevel(AnalyticsValues values, const IgnoredProviders& ignore) {
  // This name is what AsLevelEvent looks for, so it replaces whatever name the caller gave.
  values.Set(AnalyticsKey::Name, AnalyticsValue::LEVEL);
  LogEvent_Game(values, ignore);
}

void AnalyticsSystem::LogEvent_GameLevel(int level, AnalyticsValues values, const IgnoredProviders& ignore) {
  values.Set(AnalyticsKey::Level, level);
  LogEvent_GameLevel(std::move(values), ignore);
}

void AnalyticsSystem::LogEvent(const AnalyticsSerializable& serializable) {
  const Value values = JSON::parse(serializable.ToJson());
  // JSON that is not an object is sent as an event without values rather than dropped.
  LogEvent(serializable.Name(), values.IsMap() ? values : Value(), {});
}

void AnalyticsSystem::LogEvent(const std::string& name, const std::string& key, const Value& value,
                               const IgnoredProviders& ignore) {
  LogEvent(name, Value::Map{{key, value}}, ignore);
}

// Providers start in this order, and the first to start claims the retention flags. Firebase
// overrides the retention hooks, while the inherited ones do nothing, so a provider without them
// placed ahead of it would use up the flags and report nothing.
AnalyticsSystemProvider::AnalyticsSystemProvider() {
  addAnalyticsProvider<FirebaseAnalyticsProvider>();
  addAnalyticsProvider<FacebookAnalyticsProvider>();
  addAnalyticsProvider<AdjustAnalyticsProvider>();
}

bool AnalyticsSystemProvider::OnInitialize() {
  engine::LogInfo("[AnalyticsSystemProvider] Initialize ...");
  // Adding in double keeps the sum from overflowing an int before ToInt converts it.
  Prefs().SetInt(kOpenCountKey, engine::ToInt(Prefs().GetInt(kOpenCountKey) + 1.0));
  engine::LogInfo("[AnalyticsSystemProvider] The App first opened time : {}", localFirstAppOpenedTimeDesc());
  engine::LogInfo("[AnalyticsSystemProvider] The App using days : {:.4f}", userRetentionDays());
  for (const auto& provider : _analyticsProviderList) {
    // Initialize may already compute playing days and retention, and a provider's default
    // first-open time is merely the moment it was constructed.
    provider->SetLocalFirstAppOpenedTime(localFirstAppOpenedTime());
    provider->Initialize();
  }
  engine::LogInfo("[AnalyticsSystemProvider] initialize Ended.");
  return true;
}

void AnalyticsSystemProvider::LogEvent(const std::string& name, const AnalyticsValues& values,
                                       const IgnoredProviders& ignore) {
  for (const auto& provider : _analyticsProviderList) {
    if (std::ranges::count(ignore, provider->providerId()) == 0) provider->LogEvent(name, values);
  }
}

}  // namespace game
