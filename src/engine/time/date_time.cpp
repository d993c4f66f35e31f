/*
 * Converts between one count of microseconds, starting at 0 on the first day of year 1, and
 * calendar parts, text and Unix seconds. The throwing constructor and `Parse` both build through
 * `FromParts`, which refuses what the calendar lacks, while `AddSeconds` clamps its result. The
 * count therefore stays between 0 and `kLastMicro`, and `Split` and `Date` rely on that when they
 * divide it.
 */
#include "engine/time/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/base/log.h"

namespace engine {
namespace {

namespace chrono = std::chrono;

constexpr int64_t kMicrosPerSecond = 1'000'000;
constexpr int64_t kMicrosPerDay = kMicrosPerSecond * DateTime::kSecondsPerDay;
constexpr chrono::sys_days kFirstDay = chrono::year(1) / 1 / 1;
constexpr int64_t kLastMicro = (chrono::sys_days(chrono::year(10000) / 1 / 1) - kFirstDay).count() * kMicrosPerDay - 1;

bool Within(int value, int lowest, int highest) { return value >= lowest && value <= highest; }

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  const auto time = FromParts({year, month, day, hour, minute, second, millisecond});
  if (!time) throw Error("there is no such time as {}-{}-{} {}:{}:{}", year, month, day, hour, minute, second);
  *this = *time;
}

std::optional<DateTime> DateTime::FromParts(const Parts& p) {
  // These ranges come before the calendar types, which store a month or day in a byte and might
  // turn a larger number into a valid one.
  if (!Within(p.year, 1, 9999) || !Within(p.month, 1, 12) || !Within(p.day, 1, 31) || !Within(p.hour, 0, 23) ||
      !Within(p.minute, 0, 59) || !Within(p.second, 0, 59) || !Within(p.millisecond, 0, 999)) {
    return std::nullopt;
  }
  const chrono::year_month_day date = chrono::year(p.year) / p.month / p.day;
  // The ranges let through days that the month lacks, such as 31 April or 29 February 2030.
  if (!date.ok()) return std::nullopt;
  DateTime time;
  time._micros = (chrono::sys_days(date) - kFirstDay).count() * kMicrosPerDay +
                 ((p.hour * 60 + p.minute) * 60 + p.second) * kMicrosPerSecond + p.millisecond * 1000;
  return time;
}

DateTime DateTime::FromUnixSeconds(double seconds) { return DateTime(1970, 1, 1).AddSeconds(seconds); }

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  // `sscanf` needs a terminating zero, which a `string_view` does not promise.
  const std::string terminated(text);
  const char* rest = terminated.c_str();
  Parts p;
  int used = 0;
  // `%n` stores how many characters were read and does not count towards the result, so three
  // fields give 3.
  if (std::sscanf(rest, "%4d-%2d-%2d%n", &p.year, &p.month, &p.day, &used) != 3) return std::nullopt;
  rest += used;
  if (*rest == '\0') return FromParts(p);

  // `%*1[T ]` takes one separator without storing or counting it; `used` now counts from the new
  // `rest`.
  if (std::sscanf(rest, "%*1[T ]%2d:%2d:%2d%n", &p.hour, &p.minute, &p.second, &used) != 3) return std::nullopt;
  rest += used;
  if (*rest == '.') {
    ++rest;
    // The weight falls from 100 to 10, 1 and then 0, so digits past the third are read but add
    // nothing: ".5" gives 500 and ".1234" gives 123.
    for (int weight = 100; Within(*rest, '0', '9'); weight /= 10) p.millisecond += (*rest++ - '0') * weight;
  }
  return *rest == '\0' || *rest == 'Z' || *rest == '+' || *rest == '-' ? FromParts(p) : std::nullopt;
}

DateTime::Parts DateTime::Split() const {
  const chrono::year_month_day date(kFirstDay + chrono::days(_micros / kMicrosPerDay));
  // At most 86,399,999, which fits an `int`; microseconds below a whole millisecond are dropped.
  const int millis = static_cast<int>(_micros % kMicrosPerDay / 1000);
  const int seconds = millis / 1000;
  return {.year = static_cast<int>(date.year()),
          .month = static_cast<int>(static_cast<unsigned>(date.month())),
          .day = static_cast<int>(static_cast<unsigned>(date.day())),
          .hour = seconds / 3600,
          .minute = seconds / 60 % 60,
          .second = seconds % 60,
          .millisecond = millis % 1000};
}

DateTime DateTime::Date() const {
  DateTime midnight;
  midnight._micros = _micros - _micros % kMicrosPerDay;
  return midnight;
}

double DateTime::UnixSeconds() const { return *this - DateTime(1970, 1, 1); }

std::string DateTime::Format(std::string_view pattern) const {
  const Parts p = Split();
  // The first entry that matches wins, so each longer name must stand before its one-letter form,
  // or "MM" would print the month twice. For `hh`, hour 0 gives 11 % 12 + 1 = 12 and hour 13 gives
  // 24 % 12 + 1 = 1.
  const std::pair<std::string_view, int> fields[] = {
      {"yyyy", p.year}, {"MM", p.month},  {"dd", p.day},          {"HH", p.hour}, {"hh", (p.hour + 11) % 12 + 1},
      {"mm", p.minute}, {"ss", p.second}, {"fff", p.millisecond}, {"M", p.month}, {"d", p.day},
      {"H", p.hour}};
  std::string text;
  while (!pattern.empty()) {
    const auto field =
        std::ranges::find_if(fields, [&](const auto& entry) { return pattern.starts_with(entry.first); });
    const bool literal = field == std::end(fields);
    // The name's length is the least width: month 3 is "03" for "MM" and "3" for "M".
    text += literal ? std::string(1, pattern[0]) : fmt::format("{:0{}}", field->second, field->first.size());
    pattern.remove_prefix(literal ? 1 : field->first.size());
  }
  return text;
}

DateTime DateTime::AddSeconds(double seconds) const {
  constexpr auto kWholeCalendar = static_cast<double>(kLastMicro);
  // The clamp comes before `llround`, whose result is unspecified for a number too large for its
  // type. Either way it allows a move across the whole calendar, and NaN moves nothing.
  const double micros = std::isnan(seconds) ? 0 : std::clamp(seconds * 1e6, -kWholeCalendar, kWholeCalendar);
  DateTime sum;
  // The sum is at most about twice `kLastMicro`, far below the `int64_t` limit, so it can be
  // clamped after adding.
  sum._micros = std::clamp<int64_t>(_micros + std::llround(micros), 0, kLastMicro);
  return sum;
}

}  // namespace engine
