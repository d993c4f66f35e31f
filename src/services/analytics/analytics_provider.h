#pragma once

#include <optional>

#include "engine/time/time.h"
#include "services/analytics/analytics_names.h"

namespace game {

/// Somewhere that analytics events go. `LogEvent` is false while the provider is not ready, and the event is lost.
class IAnalyticsProvider {
 public:
  virtual ~IAnalyticsProvider() = default;
  virtual std::string providerId() const = 0;
  virtual bool LogEvent(const std::string& name, const std::string& key, const engine::Value& value) = 0;
  virtual bool LogEvent(const std::string& name, const AnalyticsValues& values) = 0;
};

/// What all providers share: a start-up step that describes the player and reports that they came back.
class BaseAnalyticsProvider : public IAnalyticsProvider {
 public:
  virtual std::string providerName() const = 0;
  virtual bool Initialize() = 0;

  bool LogEvent(const std::string& name, const std::string& key, const engine::Value& value) override;
  bool LogEvent(const std::string&, const AnalyticsValues&) override { return _initialized; }

  engine::DateTime localFirstAppOpenedTime() const { return _localFirstAppOpenedTime; }
  std::string localFirstAppOpenedTimeDesc() const;
  std::string localFirstAppOpenedShortTimeDesc() const { return _localFirstAppOpenedTime.Format("yyyy-MM-dd"); }
  void SetLocalFirstAppOpenedTime(engine::DateTime time) { _localFirstAppOpenedTime = time; }

  static std::optional<int64_t> TryValueToInteger(const engine::Value& value);
  static std::optional<double> TryValueToFloat(const engine::Value& value);

 protected:
  /// A LEVEL event as every provider reports it.
  struct LevelEvent {
    int level;
    std::string name;
    /// One of `AnalyticsLevelResult`.
    int result;
  };
  static std::optional<LevelEvent> AsLevelEvent(const AnalyticsValues& values);
  static bool IsPurchase(const AnalyticsValues& values);
  static bool Succeeded(const AnalyticsValues& values);

  virtual bool OnInitialize();
  virtual void SetUserProperty(const std::string& /*key*/, const std::string& /*value*/) {}
  /// Each day and week is reported once ever, by whichever provider starts first.
  virtual bool CheckUserRetention();
  virtual void LogEvent_Retention_Daily(int /*day*/) {}
  virtual void LogEvent_Retention_Weekly(int /*week*/) {}

  bool _initialized = false;

 private:
  engine::DateTime _localFirstAppOpenedTime = engine::Time::LocalNow();
};

/// The stored form of the first-open time, "yyyy-MM-dd HH:mm:ss:ffff".
std::string FormatFirstOpenTime(engine::DateTime time);
std::optional<engine::DateTime> ParseFirstOpenTime(std::string text);

}  // namespace game
