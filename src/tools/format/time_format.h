#pragma once

#include <cstdint>
#include <string>

#include "engine/time/date_time.h"

namespace tools {

/// Texts for a duration, which is a number of seconds; a negative one reads as none left.
namespace TimeSpanUtil {

/// Drops the fraction.
double AsTimeSpanFromSeconds(float value);
/// "49:05:03".
std::string GetFormattedTime(double timespan);
/// "45s", "05m  03s" or "26h 03m".
std::string GetLetterFormattedTime(double timespan);
/// "26h ".
std::string GetHourFormattedTime(double timespan);
/// "05:03". Whole hours are left out.
std::string GetMinutesFormattedTime(double timespan);

}  // namespace TimeSpanUtil

namespace DateTimeExtention {

/// Whole seconds from 1970 to that clock reading, whatever its zone.
inline std::int64_t GetPosixTimestamp(engine::DateTime date) { return static_cast<std::int64_t>(date.UnixSeconds()); }

}  // namespace DateTimeExtention

/// A reference time from elsewhere, such as a server, carried forward by the local clock.
namespace DateTimeUtil {

void SetUnixDateTime(engine::DateTime unixDateTime);
engine::DateTime UnixDateTimeNow();
inline engine::DateTime FromUnixTimestamp(double time) { return engine::DateTime::FromUnixSeconds(time); }

}  // namespace DateTimeUtil
}  // namespace tools
