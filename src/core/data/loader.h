#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// Finds the bytes of a file, in the player's data folder or in the package, and hands them to `loadData`.
class BaseLoader {
 public:
  /// `name` is an optional sub-folder of the data folder.
  explicit BaseLoader(std::string name = "") : _basename(std::move(name)) {}
  virtual ~BaseLoader() = default;

  bool loadFile(const std::string& filename);
  /// From content/streaming; a missing file is not worth a warning.
  bool loadFileFromStreaming(const std::string& filename);
  /// From content/tables. As for a streaming file, a name without a dot gets the ending ".asset".
  bool loadFileFromResources(const std::string& filename);

  virtual bool loadFileImpl(const std::string& path);
  virtual bool loadAssetImpl(const std::optional<std::string>& asset);
  virtual bool loadData(std::string_view /*bytes*/) { return true; }

  std::int64_t FileLength() const { return _filelength; }

 private:
  bool Take(std::string_view bytes);

  std::string _basename;
  std::int64_t _filelength = 0;
  std::string _filename;
};

/// Decodes loaded bytes to UTF-8 text, honouring a byte-order mark.
class TextLoader : public BaseLoader {
 public:
  static constexpr std::string_view kUtf8 = "UTF-8";
  static constexpr std::string_view kUtf16 = "UTF-16";

  /// `encodingName` applies to bytes without a mark; empty means UTF-8.
  explicit TextLoader(std::string_view encodingName = "")
      : _defaultEncoding(encodingName.empty() ? kUtf8 : encodingName) {}

  bool loadData(std::string_view bytes) override;
  const std::string& data() const { return _data; }

  /// The bytes as UTF-8 text; throws `std::invalid_argument` when there are none or they cannot be decoded, as when
  /// UTF-8 is cut short, longer than it needs to be or names no character.
  static std::string Decode(std::string_view bytes, std::string_view defaultEncoding);
  /// Where the first byte is that does not begin or continue a UTF-8 character, if any.
  static std::optional<size_t> FirstNonUtf8(std::string_view bytes);

 private:
  std::string _defaultEncoding;
  std::string _data;
};

}  // namespace game
