/*
 * Splits, replaces, trims and recases text, and converts it to and from UTF-16, Base64 and
 * colours. The loops go byte by byte, which suits UTF-8 as long as separators are ASCII, because
 * the bytes of longer characters are all above that range. Results are new strings except from
 * `Trim`, whose view points into its input and must not outlive it.
 */
#include "tools/format/string_util.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <codecvt>
#include <locale>
#include <stdexcept>

namespace tools {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

using Utf16Converter = std::wstring_convert<std::codecvt_utf8_utf16<char16_t>, char16_t>;

bool IsCapital(char c) { return StringUtil::UPPERCASE_CHARACTER_SET.find(c) != std::string_view::npos; }

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* WritableBytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

}  // namespace

std::string StringUtil::InsertCharacterBeforeCaps(std::string_view itemName, char seperator) {
  std::string result;
  for (const char c : itemName) {
    // Each capital after the first character gets a separator, so "HPBar" with a blank gives "H P
    // Bar".
    if (!result.empty() && IsCapital(c)) result += seperator;
    result += c;
  }
  return result;
}

std::string StringUtil::AddOrdinalToNumber(int num) {
  if (num <= 0) return std::to_string(num);
  constexpr std::string_view kSuffixes[] = {"th", "st", "nd", "rd"};
  // The tens digit decides first: 12 and 112 take "th", while 22 takes "nd".
  const bool isTeen = num % 100 / 10 == 1;
  return fmt::format("{}{}", num, kSuffixes[isTeen || num % 10 > 3 ? 0 : num % 10]);
}

std::vector<std::string> StringUtil::Split(std::string_view text, char separator) {
  // Starting with one part makes an empty text give one empty part; "a,,b" gives "a", "" and "b".
  std::vector<std::string> parts(1);
  for (const char c : text) {
    if (c == separator) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

std::string StringUtil::Replace(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would match at 0 forever, so it leaves the text unchanged. The search goes on
  // behind each match and never enters inserted text: "a" to "aa" turns "ba" into "baa".
  for (size_t at = 0; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

std::string_view StringUtil::Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  // A blank text gives an empty view at its end, which still has a valid data pointer.
  if (first == std::string_view::npos) return text.substr(text.size());
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string StringUtil::ToLower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = std::tolower(c, std::locale::classic());
  return result;
}

std::string StringUtil::Utf16ToUtf8(std::u16string_view text) {
  try {
    return Utf16Converter().to_bytes(text.data(), text.data() + text.size());
  } catch (const std::range_error&) {
    throw std::invalid_argument("The text is not valid UTF-16");
  }
}

std::u16string StringUtil::Utf8ToUtf16(std::string_view text) {
  try {
    return Utf16Converter().from_bytes(text.data(), text.data() + text.size());
  } catch (const std::range_error&) {
    throw std::invalid_argument("The text is not valid UTF-8");
  }
}

std::string StringExtentions::EncodeTo64(std::string_view str) {
  // Every three bytes, or a rest of them, become four characters, and the encoder also writes a
  // closing zero. 5 bytes need 8 + 1, and the resize drops the extra one.
  std::string text((str.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(WritableBytes(text), Bytes(str), static_cast<int>(str.size())));
  return text;
}

std::string StringExtentions::DecodeFrom64(std::string_view str) {
  str = StringUtil::Trim(str);
  const size_t digits = std::min(str.find('='), str.size());
  const size_t padding = str.size() - digits;
  std::string bytes(str.size(), '\0');
  const int length = EVP_DecodeBlock(WritableBytes(bytes), Bytes(str), static_cast<int>(str.size()));
  // Padding is at most two signs, with nothing else behind them. "QQ==" decodes to 3 bytes, of
  // which the 2 for padding are cut off below.
  if (length < 0 || str.size() % 4 != 0 || padding > 2 || str.find_first_not_of('=', digits) != std::string::npos) {
    throw std::invalid_argument("The text is not valid Base64");
  }
  // The decoder counts the padding as zero bytes.
  bytes.resize(length - padding);
  return bytes;
}

std::optional<engine::Color> StringExtentions::ToRgbColor(std::string_view str) {
  constexpr size_t kDigits = 6;
  // One leading character and six digits are needed: "#FF8800AA" gives #FF8800, but "FF8800" gives
  // none.
  if (str.size() <= kDigits) return std::nullopt;
  return engine::Color::FromHex(fmt::format("#{}", str.substr(1, kDigits)));
}

}  // namespace tools
