/*
 * Passes the game's events to the provider system inside the singleton, leaving out the AppsFlyer
 * and Umeng ids, and starts both systems and the posting component on initialization.
 */
#include "services/analytics/analytics_util.h"

#include "services/analytics/analytics_post.h"

namespace game {

bool AnalyticsUtil::Send(const std::string& name, const AnalyticsValues& values) {
  if (!Singleton()) return false;
  Singleton()->provider().LogEvent(name, values, {AnalyticsProviderId::APPSFLYER, AnalyticsProviderId::UMENG});
  return true;
}

bool AnalyticsUtil::OnInitialize() {
  _provider.Initialize();
  _local.Initialize();
  _sync = GetObject().AddComponent<AnalyticsBehaviourSync>();
  return true;
}

}  // namespace game
