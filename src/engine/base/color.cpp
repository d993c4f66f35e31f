/*
 * Converts colours between four floats and hex text; both directions put red in the highest byte
 * and alpha in the lowest.
 */
#include "engine/base/color.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

std::optional<Color> Color::FromHex(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  std::string digits(text);
  // "f80" doubles to "ff8800", and the next step makes it "ff8800ff".
  if (text.size() == 3) digits = {text[0], text[0], text[1], text[1], text[2], text[2]};
  if (digits.size() == 6) digits += "ff";

  unsigned bits = 0;
  const char* end = digits.data() + digits.size();
  // The parse stops at the first character that is no hex digit, so "12g45678" fails the
  // comparison with `end`.
  if (digits.size() != 8 || std::from_chars(digits.data(), end, bits, 16).ptr != end) return std::nullopt;
  const auto channel = [bits](int shift) { return static_cast<float>((bits >> shift) & 0xff) / 255; };
  return Color{channel(24), channel(16), channel(8), channel(0)};
}

std::string Color::ToHex() const {
  const auto byte = [](float channel) { return std::lround(std::clamp(channel, 0.0f, 1.0f) * 255); };
  return fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(r), byte(g), byte(b), byte(a));
}

}  // namespace engine
