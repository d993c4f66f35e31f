#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/data/loader.h"
#include "engine/base/color.h"

namespace game {

/// A comma-separated table without quoting: row 0 names the columns, data rows count from 1.
///
/// An address outside the table and an empty cell read as empty or zero. A cell that holds something else than the
/// number asked for throws `std::invalid_argument`.
class CSV : public TextLoader {
 public:
  bool loadData(std::string_view bytes) override;
  bool loadDataByte(std::string_view bytes) { return loadData(bytes); }
  bool loadDataPublic(std::string_view bytes) { return loadData(bytes); }

  /// The number of data rows; -1 for a table without even a header.
  int count() const { return getCount() - 1; }
  /// The number of rows, header included.
  int getCount() const { return static_cast<int>(m_ArrayData.size()); }
  /// The number of cells in a row, the header being row 0; 0 outside the table.
  int Width(int row) const { return row >= 0 && row < getCount() ? static_cast<int>(m_ArrayData[row].size()) : 0; }
  /// The position of a column, or -1.
  int getcol(std::string_view name) const;

  const std::string& getString(int row, std::string_view name) const { return getString(row, getcol(name)); }
  const std::string& getString(int row, int col) const;
  /// The name "NULL" stands for column 1.
  int getInt(int row, std::string_view name) const;
  int getInt(int row, int col) const;
  /// Column `name` of the first row whose column `key` holds `value`.
  int getInt(std::string_view name, std::string_view key, std::string_view value) const;
  float getFloat(int row, std::string_view name) const { return static_cast<float>(getDecimal(row, name)); }
  double getDecimal(int row, std::string_view name) const;
  /// Reads #RRGGBBAA; anything else is opaque black.
  engine::Color getColor(int row, std::string_view name) const { return getColor(row, getcol(name)); }
  engine::Color getColor(int row, int col) const;

  void setString(int row, std::string_view name, std::string value);

  /// The first data row whose column `name` holds `key`, or -1.
  int getrowbykey(std::string_view name, std::string_view key) const;
  std::vector<int> getrowsbykey(std::string_view name, std::string_view key) const;

  /// Orders the data rows by a column of whole numbers; equal rows keep their order.
  void sort(std::string_view key);
  void saveToFile(const std::string& path) const;

 private:
  using Row = std::vector<std::string>;

  bool HasCell(int row, int col) const;

  std::vector<Row> m_ArrayData;
};

}  // namespace game
