#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A calendar and clock reading with no zone, from year 1 (the default) to year 9999, to the microsecond.
class DateTime {
 public:
  struct Parts {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
  };

  DateTime() = default;
  /// Throws an `Error` for a day or time that does not exist.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
  static std::optional<DateTime> FromParts(const Parts& parts);
  static DateTime FromUnixSeconds(double seconds);
  /// Reads "2030-01-15", optionally followed by "T12:00:00", a fraction and a zone, which is ignored.
  static std::optional<DateTime> Parse(std::string_view text);

  Parts Split() const;
  /// Midnight of the same day.
  DateTime Date() const;
  double UnixSeconds() const;
  /// Replaces yyyy, MM, dd, HH, hh (12-hour), mm, ss and fff, and the unpadded M, d, H; the rest is kept.
  std::string Format(std::string_view pattern) const;

  /// Stops at the ends of the calendar.
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const { return AddSeconds(days * kSecondsPerDay); }
  /// The difference in seconds.
  double operator-(DateTime earlier) const { return static_cast<double>(_micros - earlier._micros) / 1e6; }
  auto operator<=>(const DateTime&) const = default;

  static constexpr int kSecondsPerDay = 86400;

 private:
  int64_t _micros = 0;
};

}  // namespace engine
