/*
 * Starts the Facebook SDK if needed and translates events into its calls. Initialize leads to
 * Activate, at once or from the SDK's callback, and only then does LogEvent let events through.
 */
#include "services/analytics/facebook_provider.h"

#include "sdk/analytics.h"

namespace game {

using engine::Value;
using sdk::Facebook;

bool FacebookAnalyticsProvider::Initialize() {
  if (_initialized || Facebook().IsInitialized()) {
    Activate();
  } else {
    Facebook().Init([self = engine::Ref<FacebookAnalyticsProvider>(this)] {
      // The callback may outlive the provider, so the reference is tested before use.
      if (self) self->Activate();
    });
  }
  return true;
}

void FacebookAnalyticsProvider::Activate() {
  Facebook().ActivateApp();
  // Has to be set before OnInitialize, whose own events LogEvent would otherwise refuse.
  _initialized = true;
  OnInitialize();
}

bool FacebookAnalyticsProvider::OnInitialize() {
  LogEvent(AnalyticsType::LOG, AnalyticsKey::Message, "Facebook SDK Version : " + Facebook().Build());
  return BaseAnalyticsProvider::OnInitialize();
}

bool FacebookAnalyticsProvider::LogEvent(const std::string& name, const AnalyticsValues& values) {
  if (!_initialized) return false;
  if (const auto event = AsLevelEvent(values)) {
    Facebook().LogAppEvent("fb_mobile_level_achieved", std::nullopt,
                           Value::Map{{"fb_level", event->name}, {"fb_success", event->result}});
  } else if (!IsPurchase(values)) {
    Facebook().LogAppEvent(name, std::nullopt, values);
  } else if (Succeeded(values)) {
    Facebook().LogPurchase(values.At(AnalyticsKey::Price).AsDouble(), kPriceCurrency,
                           Value::Map{{"id", values.At(AnalyticsKey::ContentId).ToText()},
                                      {"count", values.At(AnalyticsKey::Count).AsInt()}});
  }
  return true;
}

}  // namespace game
