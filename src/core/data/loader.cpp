#include "core/data/loader.h"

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
  return filename.find('.') == std::string::npos ? filename + ".asset" : filename;
}

std::string DecodeUtf16(std::string_view bytes) {
  if (bytes.size() % 2 != 0) throw std::invalid_argument("The text ends in half a character");
  std::u16string units;
  for (size_t i = 0; i < bytes.size(); i += 2) {
    units +=
        static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
  }
  return tools::StringUtil::Utf16ToUtf8(units);
}

}  // namespace

bool BaseLoader::loadFile(const std::string& filename) {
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
  if (!asset) engine::LogWarning("[BaseLoader] load asset error: {}", _filename);
  return asset && Take(*asset);
}

bool BaseLoader::Take(std::string_view bytes) {
  _filelength = std::ssize(bytes);
  return loadData(bytes);
}

std::string TextLoader::Decode(std::string_view bytes, std::string_view defaultEncoding) {
  if (bytes.starts_with(kUtf16Mark)) return DecodeUtf16(bytes.substr(kUtf16Mark.size()));
  if (bytes.starts_with(kUtf8Mark)) return std::string(bytes.substr(kUtf8Mark.size()));
  return defaultEncoding == kUtf16 ? DecodeUtf16(bytes) : std::string(bytes);
}

bool TextLoader::loadData(std::string_view bytes) {
  try {
    _data = Decode(bytes, _defaultEncoding);
    return true;
  } catch (const std::invalid_argument& error) {
    engine::LogError("[TextLoader] load data error : {}", error.what());
    return false;
  }
}

}  // namespace game
