#pragma once

#include <charconv>
#include <optional>
#include <string_view>

#include "tools/format/string_util.h"

namespace tools {

/// Reads a whole text as a decimal number, whatever the locale. Surrounding blanks and a leading plus are allowed.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  text = StringUtil::Trim(text);
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

/// Reads "true" or "false" in any case.
inline std::optional<bool> ParseBool(std::string_view text) {
  const std::string word = StringUtil::ToLower(StringUtil::Trim(text));
  if (word != "true" && word != "false") return std::nullopt;
  return word == "true";
}

}  // namespace tools
