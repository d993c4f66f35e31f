/*
 * Parses comma-separated text into rows of strings and converts cells only when they are read.
 * Lookups by name go through `getcol` and lookups by key through `getrowsbykey`; both give -1 or
 * nothing on a miss, and `HasCell` then turns such an address into an empty cell. Numbers pass
 * through `NumberIn`, which alone decides between zero and an exception.
 */
#include "core/data/csv.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/base/files.h"
#include "tools/format/parse.h"
#include "tools/format/string_util.h"

namespace game {
namespace {

template <typename Number>
Number NumberIn(std::string_view cell) {
  if (cell.empty()) return 0;
  if (const auto number = tools::ParseNumber<Number>(cell)) return *number;
  throw std::invalid_argument(fmt::format("The table cell '{}' is not a number of the kind its column needs", cell));
}

}  // namespace

bool CSV::loadData(std::string_view bytes) {
  if (!TextLoader::loadData(bytes)) return false;
  // Comes after the base class has accepted the bytes, so a refused load keeps the old table.
  m_ArrayData.clear();
  for (std::string_view rest = data(); !rest.empty();) {
    // Ends a row at "\n", "\r" or "\r\n". An empty line still takes a row number, but a line break
    // at the very end adds no row.
    const size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
    m_ArrayData.push_back(tools::StringUtil::Split(rest.substr(0, end), ','));
    rest.remove_prefix(end);
    if (rest.starts_with('\r')) rest.remove_prefix(1);
    if (rest.starts_with('\n')) rest.remove_prefix(1);
  }
  return true;
}

int CSV::getcol(std::string_view name) const {
  if (m_ArrayData.empty()) return -1;
  const Row& header = m_ArrayData.front();
  const auto found = std::ranges::find(header, name);
  return found == header.end() ? -1 : static_cast<int>(found - header.begin());
}

bool CSV::HasCell(int row, int col) const {
  // Leaves out row 0, so the cell getters and `setString` cannot touch the header.
  return row >= 1 && row < getCount() && col >= 0 && col < std::ssize(m_ArrayData[row]);
}

const std::string& CSV::getString(int row, int col) const {
  // Lives on between calls because the function returns a reference.
  static const std::string kNothing;
  return HasCell(row, col) ? m_ArrayData[row][col] : kNothing;
}

int CSV::getInt(int row, std::string_view name) const { return getInt(row, name == "NULL" ? 1 : getcol(name)); }

int CSV::getInt(int row, int col) const { return NumberIn<int>(getString(row, col)); }

int CSV::getInt(std::string_view name, std::string_view key, std::string_view value) const {
  // Without a matching row, the -1 reads as an empty cell and the result is 0.
  return getInt(getrowbykey(key, value), name);
}

double CSV::getDecimal(int row, std::string_view name) const {
  // Trimming comes first so that the sign is really the last character: "12.5- " becomes "12.5-",
  // then "-12.5".
  std::string cell(tools::StringUtil::Trim(getString(row, name)));
  // Spreadsheets may write the sign last.
  if (cell.ends_with('-') || cell.ends_with('+')) std::rotate(cell.begin(), cell.end() - 1, cell.end());
  return NumberIn<double>(cell);
}

engine::Color CSV::getColor(int row, int col) const {
  const std::string_view cell = getString(row, col);
  // The length must be exactly 9, so a colour without alpha, such as "#FF0000", gives black.
  if (cell.size() != std::string_view("#RRGGBBAA").size() || !cell.starts_with('#')) return engine::kBlack;
  return engine::Color::FromHex(cell).value_or(engine::kBlack);
}

void CSV::setString(int row, std::string_view name, std::string value) {
  if (const int col = getcol(name); HasCell(row, col)) m_ArrayData[row][col] = std::move(value);
}

int CSV::getrowbykey(std::string_view name, std::string_view key) const {
  const auto rows = getrowsbykey(name, key);
  return rows.empty() ? -1 : rows.front();
}

std::vector<int> CSV::getrowsbykey(std::string_view name, std::string_view key) const {
  const int col = getcol(name);
  std::vector<int> rows;
  for (int row = 1; row <= count(); ++row) {
    // Compares exact text: the key "7" does not find a cell with "07".
    if (HasCell(row, col) && m_ArrayData[row][col] == key) rows.push_back(row);
  }
  return rows;
}

void CSV::sort(std::string_view key) {
  const int col = getcol(key);
  // Also covers a table without a header, for which `begin() + 1` below would be invalid.
  if (col < 0) return;
  // Sorts a copy, so that a cell that is no number leaves the table whole.
  std::vector<Row> rows = m_ArrayData;
  std::ranges::stable_sort(rows.begin() + 1, rows.end(), {},
                           [col](const Row& row) { return col < std::ssize(row) ? NumberIn<int>(row[col]) : 0; });
  m_ArrayData = std::move(rows);
}

void CSV::saveToFile(const std::string& path) const {
  // Cells are written without quoting, so they must hold no comma or line break if the file is to
  // load back the same.
  std::string text;
  for (const Row& row : m_ArrayData) text += fmt::format("{}\n", fmt::join(row, ","));
  engine::WriteFile(path, text);
}

}  // namespace game
