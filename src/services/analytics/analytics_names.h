#pragma once

#include <string>
#include <vector>

#include "engine/base/value.h"

namespace game {

/// An event's values: a map of texts and numbers, in the order they are sent.
using AnalyticsValues = engine::Value;
/// Ids of the providers that an event is kept from.
using IgnoredProviders = std::vector<std::string>;

namespace AnalyticsKey {
inline constexpr const char *Name = "Name", *Type = "Type", *Value = "Value", *Message = "Message", *Device = "DEVICE",
                            *Count = "Count", *Description = "Description", *Currency = "Currency", *Price = "Price",
                            *ContentId = "ContentId", *ContentType = "ContentType", *Level = "Level",
                            *Result = "Result";
}

/// What `Name` and `Result` can hold.
namespace AnalyticsValue {
inline constexpr const char *OK = "OK", *FAIL = "FAIL", *ERROR = "ERROR", *IGNORE = "IGNORE", *LEVEL = "LEVEL",
                            *PURCHASE = "PURCHASE";
}

/// Names of the analytics system's own events.
namespace AnalyticsType {
inline constexpr const char *LOG = "LOG", *ADS = "ADS", *PURCHASE = "PURCHASE", *GAME = "GAME";
}

/// The `Result` of a LEVEL event; NONE is a level that has only started.
namespace AnalyticsLevelResult {
inline constexpr int NONE = 0, OK = 100, FAIL = 1, ERROR = -1;
}

namespace AnalyticsProviderId {
inline constexpr const char *BASE = "BASE_ANALYTICS_PROVIDER", *FIREBASE = "Firebase_Analytics_Provider",
                            *FACEBOOK = "Facebook_Analytics_Provider", *UMENG = "Umeng_Analytics_Provider",
                            *APPSFLYER = "AppsFlyer_Analytics_Provider", *ADJUST = "Adjust_Analytics_Provider";
}

namespace AnalyticsProviderName {
inline constexpr const char *BASE = "BASE", *FIREBASE = "firebase", *FACEBOOK = "facebook", *UMENG = "umeng",
                            *APPSFLYER = "appsflyer", *ADJUST = "adjust";
}

/// The currency of every price that is reported or handed to the store.
inline constexpr const char* kPriceCurrency = "USD";

}  // namespace game
