/*
 * Reads a file from the data folder or the package and turns it into text. Each public load sets
 * `_filename`, reads the bytes and passes them through `Take` to the virtual `loadData`, which
 * `TextLoader` overrides to decode them. The result is true only when the bytes were read and
 * `loadData` accepted them. `Decode` lets a byte-order mark outrank the default encoding and
 * checks UTF-8 strictly.
 */
#include "core/data/loader.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/data/file_io.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "sdk/settings.h"
#include "tools/format/string_util.h"

namespace game {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";

std::string WithEnding(const std::string& filename) {
  // A dot anywhere counts, even in a folder's name.
  return filename.find('.') == std::string::npos ? filename + ".asset" : filename;
}

std::string DecodeUtf16(std::string_view bytes) {
  if (bytes.size() % 2 != 0) throw std::invalid_argument("The text ends in half a character");
  std::u16string units;
  for (size_t i = 0; i < bytes.size(); i += 2) {
    // Units are stored low byte first: AC 20 becomes 0x20AC. The casts to `unsigned char` keep
    // bytes from 0x80 up from being sign-extended into the other half.
    units +=
        static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
  }
  return tools::StringUtil::Utf16ToUtf8(units);
}

}  // namespace

bool BaseLoader::loadFile(const std::string& filename) {
  // The sub-folder brings its own slash, so an empty one leaves no double slash. Unlike the
  // package loads, no ending is added.
  _filename = sdk::Settings().dataFolder + "/" + (_basename.empty() ? "" : _basename + "/") + filename;
  return loadFileImpl(_filename);
}

bool BaseLoader::loadFileFromStreaming(const std::string& filename) {
  _filename = "streaming/" + WithEnding(filename);
  const auto bytes = engine::ReadContent(_filename);
  return bytes && Take(*bytes);
}

bool BaseLoader::loadFileFromResources(const std::string& filename) {
  _filename = "tables/" + WithEnding(filename);
  return loadAssetImpl(engine::ReadContent(_filename));
}

bool BaseLoader::loadFileImpl(const std::string& path) {
  const auto bytes = FileIO::ReadOrReport(path);
  return bytes && Take(*bytes);
}

bool BaseLoader::loadAssetImpl(const std::optional<std::string>& asset) {
  // The message names `_filename`, which therefore has to be set before this call.
  if (!asset) engine::LogWarning("[BaseLoader] load asset error: {}", _filename);
  return asset && Take(*asset);
}

bool BaseLoader::Take(std::string_view bytes) {
  // Set before `loadData`, so an override can already ask for `FileLength`; it stays set if the
  // decoding fails.
  _filelength = std::ssize(bytes);
  return loadData(bytes);
}

std::string TextLoader::Decode(std::string_view bytes, std::string_view defaultEncoding) {
  if (bytes.empty()) throw std::invalid_argument("There are no bytes");
  if (bytes.starts_with(kUtf16Mark)) return DecodeUtf16(bytes.substr(kUtf16Mark.size()));
  const bool marked = bytes.starts_with(kUtf8Mark);
  if (marked) bytes.remove_prefix(kUtf8Mark.size());
  if (!marked && defaultEncoding == kUtf16) return DecodeUtf16(bytes);
  // The reported byte counts from 1 and starts after a removed mark.
  if (const auto at = FirstNonUtf8(bytes)) throw std::invalid_argument(fmt::format("byte {} is not UTF-8", *at + 1));
  return std::string(bytes);
}

// Walks one character at a time and returns the index of the faulty character's first byte, even
// when a later byte is the bad one.
std::optional<size_t> TextLoader::FirstNonUtf8(std::string_view bytes) {
  for (size_t at = 0; at < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    // The leading bits give the length: 0xC3 starts two bytes, while a stray continuation byte
    // such as 0x80 gets 0 and is rejected.
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    // Masks off the length bits; the loop then appends six bits per byte, so C3 A9 becomes 3 << 6
    // | 0x29 = 0xE9.
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    // Must come before the loop, which would otherwise read past the end of a character that is
    // cut short.
    bool valid = length > 0 && at + length <= bytes.size();
    for (size_t i = 1; valid && i < length; ++i) {
      const auto next = static_cast<unsigned char>(bytes[at + i]);
      valid = (next >> 6) == 0x2;
      code = code << 6 | (next & 0x3F);
    }
    // The shortest form only, and no surrogates.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 AF decodes to 0x2F, which is below the 0x80 that two bytes must reach, so it fails.
    // `valid` comes first, so a length of 0 never gets as far as the table.
    valid = valid && code >= kLeast[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    if (!valid) return at;
    at += length;
  }
  return std::nullopt;
}

bool TextLoader::loadData(std::string_view bytes) {
  try {
    // Assigned only once `Decode` has returned, so a failed load leaves the earlier text in place.
    _data = Decode(bytes, _defaultEncoding);
    return true;
  } catch (const std::invalid_argument& error) {
    engine::LogError("[TextLoader] load data error : {}", error.what());
    return false;
  }
}

}  // namespace game
