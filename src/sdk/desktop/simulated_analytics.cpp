/*
 * Records the calls of three analytics SDKs under separate service names, with their arguments
 * turned into engine values. Only Init() answers back: it posts a reply, and IsInitialized() stays
 * false until that is delivered. The Adjust app token is replaced by a placeholder, and event
 * tokens by event names.
 */
#include "sdk/desktop/simulated_analytics.h"

#include "sdk/settings.h"

namespace sdk {
namespace {

using engine::Value;

constexpr const char* kFirebase = "firebase";
constexpr const char* kFacebook = "facebook";
constexpr const char* kAdjust = "adjust";

/// A token may not be logged, so the record names the event that it stands for.
std::string EventOfToken(const std::string& token) {
  const AppSettings& settings = Settings();
  // The two level tokens are settings of their own, outside the map searched below.
  if (token == settings.adjustLevelStartToken) return "level_start";
  if (token == settings.adjustLevelEndToken) return "level_end";
  // The map leads from event to token, so the way back is a search through it. A token found
  // nowhere is recorded as the placeholder.
  for (const auto& [event, known] : settings.adjustEventTokens) {
    if (known == token) return event;
  }
  return kSecret;
}

}  // namespace

void SimulatedAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  _calls.Record(kFirebase, "SetUserProperty", {name, value});
}

void SimulatedAnalytics::LogEvent(const std::string& name, const Value& parameters) {
  _calls.Record(kFirebase, "LogEvent", {name, parameters});
}

void SimulatedAnalytics::Init(std::function<void()> onComplete) {
  _calls.Record(kFacebook, "Init");
  _replies.Post([this, onComplete = std::move(onComplete)] {
    // Set before the callback, which may already ask IsInitialized().
    _facebookReady = true;
    onComplete();
  });
}

void SimulatedAnalytics::ActivateApp() { _calls.Record(kFacebook, "ActivateApp"); }

void SimulatedAnalytics::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                     const Value& parameters) {
  // A missing sum is recorded as a default value, which keeps the parameters in third place.
  _calls.Record(kFacebook, "LogAppEvent", {name, valueToSum ? Value(*valueToSum) : Value(), parameters});
}

void SimulatedAnalytics::LogPurchase(double amount, const std::string& currency, const Value& parameters) {
  _calls.Record(kFacebook, "LogPurchase", {amount, currency, parameters});
}

void SimulatedAnalytics::start(const AdjustConfig& config) {
  const bool production = config.environment == AdjustConfig::Environment::Production;
  _calls.Record(kAdjust, "start",
                {kSecret, production ? "production" : "sandbox", config.allowSuppressLogLevel,
                 config.logLevel == AdjustConfig::LogLevel::Info ? "Info" : "Suppress", config.eventBufferingEnabled});
}

void SimulatedAnalytics::trackEvent(const AdjustEvent& event) {
  const auto& parameters = event.callbackParameters;
  Value::List args = {EventOfToken(event.token), Value::Map(parameters.begin(), parameters.end())};
  // An event without revenue has two arguments, and one with revenue has five.
  if (event.revenue) args.insert(args.end(), {*event.revenue, event.currency, event.transactionId});
  _calls.Record(kAdjust, "trackEvent", std::move(args));
}

}  // namespace sdk
