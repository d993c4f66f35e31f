#pragma once

#include "core/framework/singleton_manager.h"
#include "services/analytics/analytics_system.h"

namespace game {

class AnalyticsBehaviourSync;

/// Holds the analytics systems for the whole run.
class AnalyticsUtil : public SingletonDynamicManager<AnalyticsUtil> {
 public:
  /// How the game sends every event. False, and nothing is sent, before the singleton exists.
  static bool Send(const std::string& name, const AnalyticsValues& values);

  AnalyticsSystemProvider& provider() { return _provider; }
  AnalyticsSystemLocal& local() { return _local; }
  engine::Ref<AnalyticsBehaviourSync> sync() const { return _sync; }

 private:
  bool OnInitialize() override;

  AnalyticsSystemProvider _provider;
  AnalyticsSystemLocal _local;
  engine::Ref<AnalyticsBehaviourSync> _sync;
};

}  // namespace game
