/*
 * Starts Firebase reporting once and translates events, user properties and retention into its
 * calls. Initialize raises the ready flag and runs OnInitialize, which sets the build's properties
 * directly and leaves the player's to the base class. The base class comes back through
 * SetUserProperty and the retention hooks, so those must work as soon as the flag is up.
 */
#include "services/analytics/firebase_provider.h"

#include "core/boot/system_util.h"
#include "engine/base/log.h"
#include "sdk/analytics.h"

namespace game {

using engine::Value;
using sdk::Firebase;
using sdk::FirebaseAnalytics;

bool FirebaseAnalyticsProvider::Initialize() {
  // The flag goes up before OnInitialize runs, because LogEvent drops events without it; a second
  // call does nothing.
  if (!std::exchange(_initialized, true)) OnInitialize();
  return true;
}

bool FirebaseAnalyticsProvider::OnInitialize() {
  engine::LogInfo("[Firebase SDK] default instance : {}, Log level : {}", Firebase().DefaultAppName(),
                  Firebase().LogLevel());
  Firebase().SetUserProperty("channel", "google_play");
  const engine::Ref<SystemUtil> system = SystemUtil::SingletonAndCreate(true, true);
  // Padded to at least four digits, so bundle code 57 is reported as 0057.
  const std::string code = fmt::format("{:04}", system->packageBundleCode());
  engine::LogInfo("[Firebase SDK] app version : {} ({})", system->packageVersion(), code);
  Firebase().SetUserProperty("version_code", system->packageVersion());
  Firebase().SetUserProperty("build_code", code);
  return BaseAnalyticsProvider::OnInitialize();
}

void FirebaseAnalyticsProvider::SetUserProperty(const std::string& key, const std::string& value) {
  // The prefix marks properties that come through the base class; channel, version_code and
  // build_code are set without it.
  Firebase().SetUserProperty("game_" + key, value);
  engine::LogInfo("[AnalyticsSystemProvider] ({}) UserProperty : ({}) {}", providerName(), key, value);
}

void FirebaseAnalyticsProvider::LogRetention(int index, const char* unit) {
  const std::string name = fmt::format("user_retention_{}{}", index, unit);
  Firebase().LogEvent(name, Value::Map());
  engine::LogInfo("[AnalyticsSystemProvider] ({}) LogEvent : {}", providerName(), name);
}

bool FirebaseAnalyticsProvider::LogEvent(const std::string& name, const AnalyticsValues& values) {
  if (!_initialized) return false;
  if (const auto event = AsLevelEvent(values)) {
    // OK is a level-up and NONE a start; FAIL and ERROR both become a level end, told apart by the
    // value parameter.
    Firebase().LogEvent(event->result == AnalyticsLevelResult::OK     ? FirebaseAnalytics::EventLevelUp
                        : event->result == AnalyticsLevelResult::NONE ? FirebaseAnalytics::EventLevelStart
                                                                      : FirebaseAnalytics::EventLevelEnd,
                        Value::Map{{FirebaseAnalytics::ParameterLevel, event->level},
                                   {FirebaseAnalytics::ParameterLevelName, event->name},
                                   {FirebaseAnalytics::ParameterValue, event->result}});
    return true;
  }
  Value::Map parameters;
  for (const auto& [key, value] : values.AsMap()) {
    // Numbers keep their type, while other values, booleans and nested data included, are sent as
    // text.
    const bool numeric = TryValueToInteger(value) || TryValueToFloat(value);
    parameters.emplace_back(key == AnalyticsKey::Value ? FirebaseAnalytics::ParameterValue : key,
                            numeric ? value : value.ToText());
  }
  Firebase().LogEvent(name, parameters);
  return true;
}

}  // namespace game
