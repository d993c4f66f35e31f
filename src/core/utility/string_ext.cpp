#include "core/utility/string_ext.h"

#include <fmt/format.h>

#include <cmath>
#include <string_view>

namespace game::StringExt {
namespace {

constexpr std::int64_t kStep = 1000;
constexpr std::string_view kSuffixes = "kmbtqQ";

/// Uses the largest unit that `measure` exceeds.
std::string InUnits(std::int64_t value, std::int64_t measure) {
  if (value <= kStep) return std::to_string(value);
  size_t suffix = 0;
  std::int64_t unit = kStep;
  for (; suffix + 1 < kSuffixes.size() && measure > unit * kStep; ++suffix) unit *= kStep;
  const double hundredths = std::round(static_cast<double>(value) * 100 / static_cast<double>(unit));
  return fmt::format("{:.2f}{}", hundredths / 100, kSuffixes[suffix]);
}

}  // namespace

// An int changes unit on reaching a million or a billion, the wider types on passing it.
std::string ToSimple(int value) { return InUnits(value, std::int64_t{value} + 1); }
std::string ToSimple(unsigned value) { return InUnits(value, value); }
std::string ToSimple(std::int64_t value) { return InUnits(value, value); }

}  // namespace game::StringExt
