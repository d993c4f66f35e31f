/*
 * Writes durations as text and keeps a clock that follows a reference time. The formatters share
 * `Duration`, which splits a span into whole units. `SetUnixDateTime` stores just the distance to
 * the local clock, and `UnixDateTimeNow` adds it to the current reading.
 */
#include "tools/format/time_format.h"

#include <fmt/format.h>

#include "engine/base/math.h"
#include "engine/base/static.h"
#include "engine/time/time.h"

namespace tools {
namespace {

/// How far the reference time is ahead of the local clock.
engine::Static<double> referenceOffset;

// The fields are set in the order of declaration, so `total` must stay first. Hours do not wrap at
// a day: 93780 seconds are 26 hours, 3 minutes and 0 seconds.
struct Duration {
  explicit Duration(double span) : total(std::max(0, engine::ToInt(span))) {}

  int total;
  int hours = total / 3600;
  int minutes = total / 60 % 60;
  int seconds = total % 60;
};

}  // namespace

double TimeSpanUtil::AsTimeSpanFromSeconds(float value) { return std::trunc(value); }

std::string TimeSpanUtil::GetFormattedTime(double timespan) {
  const Duration time(timespan);
  return fmt::format("{:02}:{:02}:{:02}", time.hours, time.minutes, time.seconds);
}

std::string TimeSpanUtil::GetLetterFormattedTime(double timespan) {
  const Duration time(timespan);
  // Seconds are dropped once there are hours, so 3605 seconds read "01h 00m".
  if (time.hours > 0) return fmt::format("{:02}h {:02}m", time.hours, time.minutes);
  if (time.minutes > 0) return fmt::format("{:02}m  {:02}s", time.minutes, time.seconds);
  return fmt::format("{:02}s", time.seconds);
}

std::string TimeSpanUtil::GetHourFormattedTime(double timespan) {
  return fmt::format("{}h ", Duration(timespan).hours);
}

std::string TimeSpanUtil::GetMinutesFormattedTime(double timespan) {
  const Duration time(timespan);
  return fmt::format("{:02}:{:02}", time.minutes, time.seconds);
}

void DateTimeUtil::SetUnixDateTime(engine::DateTime unixDateTime) {
  referenceOffset = unixDateTime - engine::Time::LocalNow();
}

engine::DateTime DateTimeUtil::UnixDateTimeNow() { return engine::Time::LocalNow().AddSeconds(referenceOffset); }

}  // namespace tools
