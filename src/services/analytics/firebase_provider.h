#pragma once

#include "services/analytics/analytics_provider.h"

namespace game {

/// Sends every event to Firebase with typed parameters, and alone reports user properties and retention.
class FirebaseAnalyticsProvider : public BaseAnalyticsProvider {
 public:
  std::string providerId() const override { return AnalyticsProviderId::FIREBASE; }
  std::string providerName() const override { return AnalyticsProviderName::FIREBASE; }
  bool Initialize() override;
  using BaseAnalyticsProvider::LogEvent;
  bool LogEvent(const std::string& name, const AnalyticsValues& values) override;

 private:
  bool OnInitialize() override;
  void SetUserProperty(const std::string& key, const std::string& value) override;
  void LogEvent_Retention_Daily(int day) override { LogRetention(day, "day"); }
  void LogEvent_Retention_Weekly(int week) override { LogRetention(week, "week"); }
  void LogRetention(int index, const char* unit);
};

}  // namespace game
