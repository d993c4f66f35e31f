#pragma once

#include "engine/base/ref.h"
#include "services/analytics/analytics_provider.h"

namespace game {

/// Sends every event to Facebook, and purchases as such. Its SDK starts in the background; events before that are lost.
class FacebookAnalyticsProvider : public BaseAnalyticsProvider, public engine::Tracked {
 public:
  std::string providerId() const override { return AnalyticsProviderId::FACEBOOK; }
  std::string providerName() const override { return AnalyticsProviderName::FACEBOOK; }
  bool Initialize() override;
  using BaseAnalyticsProvider::LogEvent;
  bool LogEvent(const std::string& name, const AnalyticsValues& values) override;

 private:
  void Activate();
  bool OnInitialize() override;
};

}  // namespace game
