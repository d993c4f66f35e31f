/*
 * Turns raw analytics values into the forms that providers report, and runs the start-up step they
 * inherit. A concrete provider raises its ready flag and then calls OnInitialize, which logs the
 * device, sets the user properties and checks retention through virtual hooks. The first-open time
 * has to be set before that, because playing days and retention are both counted from it. The
 * retention flags sit in the shared preferences, so they outlast the run and are common to all
 * providers.
 */
#include "services/analytics/analytics_provider.h"

#include <fmt/core.h>

#include "engine/store/key_value_store.h"
#include "sdk/device.h"

namespace game {
namespace {

using engine::DateTime;
using engine::Time;
using engine::Value;

constexpr int kDaysPerWeek = 7;
constexpr int kLastReportedDay = 7;
constexpr int kLastDayOfReportedWeeks = 42;

/// True only the first time it is asked about that day or week.
bool ClaimRetentionFlag(int index, const char* unit) {
  const std::string key = fmt::format("analytics_provider_user_retention_{}{}", index, unit);
  // The stored 0 is only a mark; -1 stands for a key that was never written.
  if (engine::Prefs().GetInt(key, -1) >= 0) return false;
  engine::Prefs().SetInt(key, 0);
  return true;
}

std::string InCase(std::string text, int (*convert)(int)) {
  for (char& letter : text) letter = static_cast<char>(convert(static_cast<unsigned char>(letter)));
  return text;
}

}  // namespace

std::string FormatFirstOpenTime(DateTime time) {
  constexpr int kMicrosPerDigit = 100;
  // A time ending in .0678 s leaves 67,800 microseconds after the modulo, and 67,800 / 100 is
  // printed as 0678.
  const int64_t micros = std::llround((time - time.Date()) * 1e6) % 1'000'000;
  return fmt::format("{}:{:04}", time.Format("yyyy-MM-dd HH:mm:ss"), micros / kMicrosPerDigit);
}

std::optional<DateTime> ParseFirstOpenTime(std::string text) {
  constexpr size_t kAfterDate = 10, kAfterSeconds = 19;
  // Undoes the stored punctuation for the parser: 2024-03-01 09:05:07:0678 becomes
  // 2024-03-01T09:05:07.0678. Shorter text, such as an empty preference, skips the replacements it
  // has no room for.
  if (text.size() > kAfterDate && text[kAfterDate] == ' ') text[kAfterDate] = 'T';
  if (text.size() > kAfterSeconds && text[kAfterSeconds] == ':') text[kAfterSeconds] = '.';
  return DateTime::Parse(text);
}

bool BaseAnalyticsProvider::LogEvent(const std::string& name, const std::string& key, const Value& value) {
  return LogEvent(name, Value::Map{{key, value}});
}

std::string BaseAnalyticsProvider::localFirstAppOpenedTimeDesc() const {
  return FormatFirstOpenTime(_localFirstAppOpenedTime);
}

std::optional<int64_t> BaseAnalyticsProvider::TryValueToInteger(const Value& value) {
  return value.IsInteger() ? std::optional(value.AsInt64()) : std::nullopt;
}

// Integers are refused here, so a number satisfies exactly one of the two TryValue functions.
std::optional<double> BaseAnalyticsProvider::TryValueToFloat(const Value& value) {
  return value.IsNumber() && !value.IsInteger() ? std::optional(value.AsDouble()) : std::nullopt;
}

std::optional<BaseAnalyticsProvider::LevelEvent> BaseAnalyticsProvider::AsLevelEvent(const AnalyticsValues& values) {
  using namespace AnalyticsLevelResult;
  if (values[AnalyticsKey::Name] != AnalyticsValue::LEVEL) return std::nullopt;
  // A missing or non-integer level counts as 0, and level 7 is named level_007.
  const auto level = static_cast<int>(TryValueToInteger(values[AnalyticsKey::Level]).value_or(0));
  const int64_t result = TryValueToInteger(values[AnalyticsKey::Result]).value_or(ERROR);
  // Values strictly between NONE and OK fold into FAIL; anything outside that range, or not an
  // integer, becomes ERROR.
  const int outcome = result == OK ? OK : result == NONE ? NONE : result > NONE && result < OK ? FAIL : ERROR;
  return LevelEvent{level, fmt::format("level_{:03}", level), outcome};
}

bool BaseAnalyticsProvider::IsPurchase(const AnalyticsValues& values) {
  return values[AnalyticsKey::Name] == AnalyticsValue::PURCHASE;
}

bool BaseAnalyticsProvider::Succeeded(const AnalyticsValues& values) {
  return values[AnalyticsKey::Result] == AnalyticsValue::OK;
}

bool BaseAnalyticsProvider::OnInitialize() {
  const sdk::DeviceInfo& device = sdk::Device().Info();
  const int days = engine::ToInt((Time::LocalNow() - _localFirstAppOpenedTime) / DateTime::kSecondsPerDay);
  LogEvent(AnalyticsType::LOG, AnalyticsKey::Device, device.model);
  SetUserProperty("first_day", localFirstAppOpenedShortTimeDesc());
  SetUserProperty("playing_days", std::to_string(days));
  SetUserProperty("region", InCase(device.region, std::toupper));
  SetUserProperty("language", InCase(device.language, std::tolower));
  CheckUserRetention();
  return true;
}

bool BaseAnalyticsProvider::CheckUserRetention() {
  const DateTime now = Time::UtcNow();
  // The first opening is kept in local time, so it is moved to UTC by the current offset, -7200
  // seconds at UTC+2. Rounding removes the tiny gap between the two clock readings.
  const DateTime firstOpen = _localFirstAppOpenedTime.AddSeconds(std::round(now - Time::LocalNow()));
  const double days = (now - firstOpen) / DateTime::kSecondsPerDay;
  // A clock set back before the first opening claims no flag.
  if (days < 0) return true;

  const int wholeDays = static_cast<int>(days);
  if (days <= kLastReportedDay) {
    // A new calendar day counts before 24 hours are up: opened at 22:00 and started again at 09:05
    // UTC is 0.46 days, yet day 1. Comparing days of the month is enough within a span of seven
    // days.
    const bool intoNextDay = days > wholeDays && now.Split().minute >= 1 && firstOpen.Split().day != now.Split().day;
    const int day = wholeDays + intoNextDay;
    if (ClaimRetentionFlag(day, "day")) LogEvent_Retention_Daily(day);
  }
  // 10.5 days fall in week 1; week 0 is claimed during the first seven days.
  const int week = wholeDays / kDaysPerWeek;
  if (days <= kLastDayOfReportedWeeks && ClaimRetentionFlag(week, "week")) LogEvent_Retention_Weekly(week);
  return true;
}

}  // namespace game
