#include "core/economy/economy_utils.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <string_view>

namespace game::EconomyUtils {
namespace {

constexpr std::array<std::string_view, 10> digits = {"", "K", "M", "B", "T", "P", "E", "Z", "Y", "S"};

/// Rounds as the number reads, not as it is stored: 1.55 gives 1.6 although its float lies just below.
double RoundToTenths(float value) {
  constexpr int kFloatDigits = 7;
  const double scale = std::pow(10.0, kFloatDigits - 1 - std::floor(std::log10(value)));
  return std::round(std::round(value * scale) * 10 / scale) / 10;
}

}  // namespace

std::string BigNumberToString(float value) {
  if (!std::isfinite(value)) return "∞";
  // Adding zero turns the negative zero of a small debt into a plain one.
  if (value < 1000) return fmt::format("{}", std::ceil(value) + 0.0f);
  size_t steps = 0;
  for (; value >= 1000; ++steps) value *= 0.001f;
  if (steps >= digits.size()) return "999S+";
  return fmt::format("{}{}", RoundToTenths(value), digits[steps]);
}

std::string WithGroupSeparators(double value) {
  const double whole = std::round(value);
  std::string text = fmt::format("{:.0f}", std::abs(whole));
  for (auto at = std::ssize(text) - 3; at > 0; at -= 3) text.insert(at, 1, ',');
  return whole < 0 ? "-" + text : text;
}

}  // namespace game::EconomyUtils
