#pragma once

#include <functional>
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

/// What a table's rules need to know of the rest of the content. A rule that needs what is left empty is not applied.
struct TableContext {
  /// The number of data rows of another packaged table, by its file.
  std::function<int(std::string_view table)> rowsOf;
  /// Whether a picture of that name is baked.
  std::function<bool(std::string_view picture)> hasPicture;
};

/// Reads the bytes of a packaged table as the game does, and gives the first mistake that the reading shows: bytes
/// that do not decode, no rows besides the header, a row with more or fewer cells than the header, a column that the
/// game reads missing from the header, a cell that the game reads as a number and that is none, is not finite or is
/// out of the range the game can use, a row's number that is not its place, a kind or an id that names nothing, a
/// picture that is not there, or fewer rows than the game looks up. Of a table that the game does not read, no column
/// is required.
std::optional<TableMistake> FindTableMistake(std::string_view filename, std::string_view bytes,
                                             const TableContext& context = {});

}  // namespace game
