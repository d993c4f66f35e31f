#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

/// A mistake in a packaged table, where the game's own reading of it shows one: a line counts from 1, the header
/// being line 1, and `column` is empty when the mistake is not in one cell.
struct TableMistake {
  int line = 1;
  std::string column;
  std::string what;

  /// "FILE:LINE: COLUMN: WHAT", as a compiler names a place.
  std::string At(std::string_view file) const;
};

/// Reads the bytes of a packaged table as the game does, and gives the first mistake that the reading shows: bytes
/// that do not decode, no rows besides the header, a row with more or fewer cells than the header, a column that the
/// game reads missing from the header, or a cell that the game reads as a number and that is none. Of a table that the
/// game does not read, no column is required.
std::optional<TableMistake> FindTableMistake(std::string_view filename, std::string_view bytes);

}  // namespace game
