#pragma once

#include <memory>

#include "core/utility/cache_data.h"
#include "services/analytics/analytics_provider.h"

namespace game {

/// A record that is sent as an event of its own name, with the members of its JSON as the values.
class AnalyticsSerializable : public ICacheDataItem {
 public:
  explicit AnalyticsSerializable(std::string name) : _name(std::move(name)) {}
  std::string Name() const override { return _name; }

 private:
  std::string _name;
};

class IAnalyticsSystem {
 public:
  virtual ~IAnalyticsSystem() = default;
  virtual std::string systemId() const = 0;
  virtual bool Initialize() = 0;
};

/// Knows when the game was first opened, and funnels every way of sending an event into one `LogEvent`.
class AnalyticsSystem : public IAnalyticsSystem {
 public:
  static uint64_t timeStamp() { return timeStampMS() / 1000; }
  static uint64_t timeStampMS();
  static engine::DateTime dateTimeNow() { return engine::Time::UtcNow(); }
  static std::string dateTimeNowText() { return dateTimeNow().Format("yyyy-MM-dd hh:mm:ss"); }

  bool Initialize() override;

  void LogEvent_Log(const std::string& key, const engine::Value& value, const IgnoredProviders& ignore = {});
  void LogEvent_LogMessage(const engine::Value& value, const IgnoredProviders& ignore = {});
  void LogEvent_Game(const AnalyticsValues& values, const IgnoredProviders& ignore = {});
  void LogEvent_GameLevel(AnalyticsValues values, const IgnoredProviders& ignore = {});
  void LogEvent_GameLevel(int level, AnalyticsValues values, const IgnoredProviders& ignore = {});
  /// A record goes to every provider.
  void LogEvent(const AnalyticsSerializable& serializable);
  void LogEvent(const std::string& name, const std::string& key, const engine::Value& value,
                const IgnoredProviders& ignore);
  virtual void LogEvent(const std::string& /*name*/, const AnalyticsValues&, const IgnoredProviders&) {}

  engine::DateTime localFirstAppOpenedTime() const { return _localFirstAppOpenedTime; }
  std::string localFirstAppOpenedTimeDesc() const { return FormatFirstOpenTime(_localFirstAppOpenedTime); }
  /// From the first opening to this start.
  double userRetentionTime() const { return _userRetentionTime; }
  double userRetentionDays() const { return _userRetentionTime / engine::DateTime::kSecondsPerDay; }

 private:
  virtual bool OnInitialize() { return true; }
  void OnFirstAppOpenedTime();

  bool _initialized = false;
  engine::DateTime _localFirstAppOpenedTime = engine::Time::LocalNow();
  double _userRetentionTime = 0;
};

/// Counts the game's starts, and hands each event to Firebase, Facebook and Adjust in turn.
class AnalyticsSystemProvider : public AnalyticsSystem {
 public:
  AnalyticsSystemProvider();

  std::string systemId() const override { return "AnalyticsSystem_Provider"; }
  using AnalyticsSystem::LogEvent;
  void LogEvent(const std::string& name, const AnalyticsValues& values, const IgnoredProviders& ignore) override;

  template <class T>
  void addAnalyticsProvider() {
    _analyticsProviderList.push_back(std::make_unique<T>());
  }

 private:
  bool OnInitialize() override;

  std::vector<std::unique_ptr<BaseAnalyticsProvider>> _analyticsProviderList;
};

/// Takes events and forwards none.
class AnalyticsSystemLocal : public AnalyticsSystem {
 public:
  std::string systemId() const override { return "AnalyticsSystem_Local"; }
};

}  // namespace game
