/*
 * Declares the interfaces through which the game reaches its three analytics SDKs, each handed out
 * by a function at the end. Firebase and Facebook take an event as a name with parameters, while
 * Adjust takes a filled-in struct.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/value.h"

// The three analytics SDKs. Parameters are a map of texts, integers and doubles, in the order they are sent.
namespace sdk {

class FirebaseAnalytics {
 public:
  // These texts are what gets sent, so changing one splits an event or parameter from the data
  // already collected under it.
  static constexpr const char* EventLevelStart = "level_start";
  static constexpr const char* EventLevelEnd = "level_end";
  static constexpr const char* EventLevelUp = "level_up";
  static constexpr const char* ParameterLevel = "level";
  static constexpr const char* ParameterLevelName = "level_name";
  static constexpr const char* ParameterValue = "value";

  virtual ~FirebaseAnalytics() = default;
  virtual std::string DefaultAppName() = 0;
  virtual std::string LogLevel() = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void LogEvent(const std::string& name, const engine::Value& parameters) = 0;
};

class FacebookEvents {
 public:
  virtual ~FacebookEvents() = default;
  virtual std::string Build() = 0;
  // Init reports back later, so its return alone does not mean that this is true.
  virtual bool IsInitialized() = 0;
  /// `onComplete` runs later, on the main thread.
  virtual void Init(std::function<void()> onComplete) = 0;
  virtual void ActivateApp() = 0;
  // An empty `valueToSum` means that the event has no value, which differs from a value of 0.
  virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                           const engine::Value& parameters) = 0;
  virtual void LogPurchase(double amount, const std::string& currency, const engine::Value& parameters) = 0;
};

struct AdjustConfig {
  enum class Environment { Sandbox, Production };
  enum class LogLevel { Info, Suppress };

  std::string appToken;
  // Production must be chosen explicitly; a config left as it is stays in the sandbox.
  Environment environment = Environment::Sandbox;
  bool allowSuppressLogLevel = false;
  LogLevel logLevel = LogLevel::Info;
  bool eventBufferingEnabled = false;
};

struct AdjustEvent {
  std::string token;
  // Pairs in a vector keep their order and may repeat a key.
  std::vector<std::pair<std::string, std::string>> callbackParameters;
  // Empty for an event without revenue; otherwise set `currency` along with it.
  std::optional<double> revenue;
  std::string currency;
  std::string transactionId;
};

class AdjustTracker {
 public:
  virtual ~AdjustTracker() = default;
  virtual std::string getSdkVersion() = 0;
  virtual void start(const AdjustConfig& config) = 0;
  virtual void trackEvent(const AdjustEvent& event) = 0;
};

FirebaseAnalytics& Firebase();
FacebookEvents& Facebook();
AdjustTracker& Adjust();

}  // namespace sdk
