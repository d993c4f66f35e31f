/*
 * Turns comma-separated text into named columns and finds a cell by looking up an id in one column
 * and taking the same position in another. The constructor fills `dic` through `ReadToDic`, and
 * every getter goes through `getString`. The typed getters turn a missing cell into empty text, so
 * it reads as zero or false. Positions line up between columns only while each row is as wide as
 * the header.
 */
#include "core/data/csv_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/base/math.h"
#include "tools/format/parse.h"
#include "tools/format/string_util.h"

namespace game {

using tools::StringUtil::Split;

CsvColumns CSVHelper::ReadToDic(const std::vector<std::string>& lines) {
  CsvColumns columns;
  if (lines.empty()) return columns;
  // With CR LF line ends, the last column's name would otherwise end in "\r" and lookups by its
  // plain name would miss.
  const auto header = Split(tools::StringUtil::Replace(lines.front(), "\r", ""), ',');
  for (size_t line = 1; line < lines.size(); ++line) {
    const auto cells = Split(lines[line], ',');
    // Cells beyond the header are dropped, and a short row adds nothing to the columns it does not
    // reach.
    for (size_t i = 0; i < std::min(cells.size(), header.size()); ++i) columns[header[i]].push_back(cells[i]);
  }
  return columns;
}

// Goes through `float`, so whole numbers are exact only up to 16777216.
int CSVHelper::GetInt(std::string_view text) { return engine::ToInt(GetFloat(text)); }

float CSVHelper::GetFloat(std::string_view text) {
  if (text.empty()) return 0;
  if (const auto number = tools::ParseNumber<float>(text)) return *number;
  throw std::invalid_argument(fmt::format("'{}' is not a number", text));
}

bool CSVHelper::GetBool(std::string_view text) {
  if (text.empty()) return false;
  if (const auto flag = tools::ParseBool(text)) return *flag;
  throw std::invalid_argument(fmt::format("'{}' is neither true nor false", text));
}

std::string CSVHelper::GetTypeName(std::string_view typeName) {
  if (typeName == "Int32") return "int";
  if (typeName == "String") return "string";
  if (typeName == "Single") return "float";
  if (typeName == "Boolean") return "bool";
  return std::string(typeName);
}

CsvReader::CsvReader(std::string_view source) : dic(CSVHelper::ReadToDic(Split(source, '\n'))) {}

const std::vector<std::string>& CsvReader::getIDs(std::string_view idkey) const {
  // An unknown column needs something that outlives the call to refer to; this shared empty one
  // also makes `getCount` return 0.
  static const std::vector<std::string> kNoCells;
  const auto column = dic.find(idkey);
  return column == dic.end() ? kNoCells : column->second;
}

std::optional<std::string> CsvReader::getString(std::string_view id, std::string_view key,
                                                std::string_view idkey) const {
  const auto& ids = getIDs(idkey);
  const auto& cells = getIDs(key);
  const auto position = static_cast<size_t>(std::ranges::find(ids, id) - ids.begin());
  // An id that is not found gives `ids.size()`. One found at position 2 still has no cell when the
  // `key` column holds just two.
  if (position == ids.size() || position >= cells.size()) return std::nullopt;
  return cells[position];
}

int CsvReader::getInt(std::string_view id, std::string_view key, std::string_view idkey) const {
  return CSVHelper::GetInt(CSVHelper::GetString(getString(id, key, idkey)));
}

bool CsvReader::getBool(std::string_view id, std::string_view key, std::string_view idkey) const {
  return CSVHelper::GetBool(CSVHelper::GetString(getString(id, key, idkey)));
}

float CsvReader::getFloat(std::string_view id, std::string_view key, std::string_view idkey) const {
  return CSVHelper::GetFloat(CSVHelper::GetString(getString(id, key, idkey)));
}

}  // namespace game
