#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// A table held column by column: column name to its cells, in line order.
using CsvColumns = std::map<std::string, std::vector<std::string>, std::less<>>;

/// Conversions for `CsvReader`. Empty text reads as zero or false; other text of the wrong kind throws.
namespace CSVHelper {

CsvColumns ReadToDic(const std::vector<std::string>& lines);
int GetInt(std::string_view text);
inline std::string GetString(const std::optional<std::string>& text) { return text.value_or(""); }
float GetFloat(std::string_view text);
bool GetBool(std::string_view text);
/// The short spelling of a column type.
std::string GetTypeName(std::string_view typeName);

}  // namespace CSVHelper

/// Reads a comma-separated text by record id instead of by row number.
class CsvReader {
 public:
  explicit CsvReader(std::string_view source);

  /// Column `key` of the first record whose column `idkey` holds `id`.
  std::optional<std::string> getString(std::string_view id, std::string_view key, std::string_view idkey) const;
  int getInt(std::string_view id, std::string_view key, std::string_view idkey) const;
  bool getBool(std::string_view id, std::string_view key, std::string_view idkey) const;
  float getFloat(std::string_view id, std::string_view key, std::string_view idkey) const;
  int getCount(std::string_view idkey) const { return static_cast<int>(getIDs(idkey).size()); }
  const std::vector<std::string>& getIDs(std::string_view idkey) const;

  CsvColumns dic;
};

}  // namespace game
