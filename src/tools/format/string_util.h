#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"

namespace tools {

/// Small operations on UTF-8 text.
namespace StringUtil {

inline constexpr std::string_view UPPERCASE_CHARACTER_SET = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

inline bool IsNullOrEmpty(std::optional<std::string_view> text) { return !text || text->empty(); }
/// "BigRedDragon" with a blank gives "Big Red Dragon".
std::string InsertCharacterBeforeCaps(std::string_view itemName, char seperator);
/// 1st, 2nd, 3rd, 11th; a number below 1 gets no suffix.
std::string AddOrdinalToNumber(int num);

/// k separators give k + 1 parts, empty ones included.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
std::string_view Trim(std::string_view text);
/// Lowers the letters A to Z only.
std::string ToLower(std::string_view text);

/// Both throw `std::invalid_argument` on a sequence that encodes no character.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace StringUtil

/// Conversions between text and other things.
namespace StringExtentions {

std::string EncodeTo64(std::string_view str);
/// Throws `std::invalid_argument` on text that is not Base64.
std::string DecodeFrom64(std::string_view str);
/// Reads #RRGGBB, whatever the first character is and whatever follows.
std::optional<engine::Color> ToRgbColor(std::string_view str);

}  // namespace StringExtentions
}  // namespace tools
