#pragma once

#include <sqlite3.h>
#include <xxhash.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/key_value_store.h"

namespace engine {

/// A column as the store keeps it, each kind as it is, or none for NULL.
inline std::optional<StoredValue> ColumnValue(sqlite3_stmt* row, int column) {
  const auto bytes = [&](const void* start) {
    return start ? std::string(static_cast<const char*>(start), sqlite3_column_bytes(row, column)) : std::string();
  };
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_NULL:
      return std::nullopt;
    case SQLITE_INTEGER:
      return std::int64_t{sqlite3_column_int64(row, column)};
    case SQLITE_FLOAT:
      return sqlite3_column_double(row, column);
    case SQLITE_BLOB:
      return StoredBytes{bytes(sqlite3_column_blob(row, column))};
    default:
      return bytes(sqlite3_column_text(row, column));
  }
}

/// How the rows of a file are checked, as the name of the table's third column tells. Each form that the game ever
/// wrote still reads as it was written.
enum class CheckForm {
  /// Two columns, as an early version wrote them: no row holds a check.
  None,
  /// "checksum": the check covers the value and its kind, not the key.
  Value,
  /// "row_check": the check covers the key, the value and its kind together.
  Row,
  /// A name that no version wrote, as a damaged schema may give: a row passes with either check.
  Unknown,
};

inline constexpr const char* kValueCheckColumn = "checksum";
inline constexpr const char* kRowCheckColumn = "row_check";

/// The form of a table with these columns.
inline CheckForm FormOf(int columns, const std::string& third) {
  if (columns < 3) return CheckForm::None;
  if (third == kRowCheckColumn) return CheckForm::Row;
  return third == kValueCheckColumn ? CheckForm::Value : CheckForm::Unknown;
}

/// The bytes of a value, as its check reads them.
inline std::string_view BytesOf(const StoredValue& value) {
  if (const auto* whole = std::get_if<std::int64_t>(&value))
    return {reinterpret_cast<const char*>(whole), sizeof *whole};
  if (const auto* real = std::get_if<double>(&value)) return {reinterpret_cast<const char*>(real), sizeof *real};
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return std::get<StoredBytes>(value).bytes;
}

/// A check of a value's own bytes and kind, which the version before row checks wrote beside it.
inline std::int64_t ValueCheck(const StoredValue& value) {
  const std::string_view bytes = BytesOf(value);
  return static_cast<std::int64_t>(XXH3_64bits_withSeed(bytes.data(), bytes.size(), value.index()));
}

/// A check of the whole row, the key's bytes, the value's kind and its bytes, which the store writes beside it. SQLite
/// checks the pages that hold a row but not the row's bytes, so a flipped bit that leaves them readable would pass for
/// the real row: another key's name, another row's value, or a value turned NULL.
inline std::int64_t RowCheck(std::string_view key, const StoredValue& value) {
  const std::string_view bytes = BytesOf(value);
  // The key's length first, so that no split of the same bytes between key and value gives the same check.
  std::string row(sizeof(std::uint64_t), '\0');
  const std::uint64_t keyBytes = key.size();
  std::memcpy(row.data(), &keyBytes, sizeof keyBytes);
  row.append(key).append(bytes);
  return static_cast<std::int64_t>(XXH3_64bits_withSeed(row.data(), row.size(), value.index()));
}

/// What a row's check column holds: nothing, as a tool that edits the store with plain SQL leaves it, a number, or
/// something else, which fits no row.
struct CheckColumn {
  bool present = false;
  std::optional<std::int64_t> number;
};

inline CheckColumn ReadCheck(sqlite3_stmt* row, int column) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_NULL:
      return {};
    case SQLITE_INTEGER:
      return {true, sqlite3_column_int64(row, column)};
    default:
      return {true, std::nullopt};
  }
}

/// Whether a row that holds `value` and `check` is what was written under `key` in the table's form. A row written
/// without a check is taken as it stands; a checked row whose value reads NULL fails, since the game never writes one.
inline bool Fits(CheckForm form, const CheckColumn& check, std::string_view key,
                 const std::optional<StoredValue>& value) {
  if (form == CheckForm::None || !check.present) return true;
  if (!check.number || !value) return false;
  const bool rowFits = *check.number == RowCheck(key, *value);
  const bool valueFits = *check.number == ValueCheck(*value);
  if (form == CheckForm::Row) return rowFits;
  return form == CheckForm::Value ? valueFits : rowFits || valueFits;
}

/// Whether the row is what was written: its check, in `column`, fits its key and value in the table's form.
inline bool PassesCheck(sqlite3_stmt* row, int column, CheckForm form, std::string_view key,
                        const std::optional<StoredValue>& value) {
  return Fits(form, ReadCheck(row, column), key, value);
}

/// The text of a column, whatever its kind.
inline std::string ColumnText(sqlite3_stmt* row, int column) {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return bytes ? std::string(bytes, sqlite3_column_bytes(row, column)) : std::string();
}

/// The value must outlive the statement's use of it.
inline void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

/// The value must outlive the statement's use of it.
inline void BindValue(sqlite3_stmt* statement, int index, const StoredValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) sqlite3_bind_int64(statement, index, *number);
  if (const auto* number = std::get_if<double>(&value)) sqlite3_bind_double(statement, index, *number);
  if (const auto* text = std::get_if<std::string>(&value)) BindText(statement, index, *text);
  if (const auto* bytes = std::get_if<StoredBytes>(&value)) {
    sqlite3_bind_blob64(statement, index, bytes->bytes.data(), bytes->bytes.size(), SQLITE_STATIC);
  }
}

}  // namespace engine
