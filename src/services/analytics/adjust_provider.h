#pragma once

#include "services/analytics/analytics_provider.h"

namespace game {

struct AdjustEventItem {
  /// The game's name for the event.
  std::string Name;
  std::string AdjustName;
  /// Empty for an event that is not sent.
  std::string AdjustID;
};

/// The events that Adjust knows: the rows of tables/AdjustEvents.csv, with their tokens from the settings.
class AdjustEventList {
 public:
  static int Len() { return Events().Cnt(); }
  /// The first row of that name in any letter case, or none.
  static const AdjustEventItem* Get(const std::string& name);

  void Add(std::string name, std::string adjust_name, std::string adjust_id);
  int Cnt() const { return static_cast<int>(_items.size()); }

 private:
  static const AdjustEventList& Events();

  std::vector<AdjustEventItem> _items;
};

/// Sends Adjust the events that have a token, and purchases with their revenue.
class AdjustAnalyticsProvider : public BaseAnalyticsProvider {
 public:
  std::string providerId() const override { return AnalyticsProviderId::ADJUST; }
  std::string providerName() const override { return AnalyticsProviderName::ADJUST; }
  bool Initialize() override;
  using BaseAnalyticsProvider::LogEvent;
  bool LogEvent(const std::string& name, const AnalyticsValues& values) override;

 private:
  bool OnInitialize() override;
  static void TrackLevel(const LevelEvent& event);
  static void TrackPurchase(const std::string& token, const AnalyticsValues& values);
};

}  // namespace game
