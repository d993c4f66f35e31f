#pragma once

#include <sqlite3.h>
#include <xxhash.h>

#include <optional>
#include <string>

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

/// A check of a value's own bytes and kind, which the store writes beside it. SQLite checks the pages that hold a row
/// but not the row's bytes, so a flipped bit that leaves them readable would pass for the real value.
inline std::int64_t ValueCheck(const StoredValue& value) {
  const auto check = [kind = value.index()](const void* bytes, size_t size) {
    return static_cast<std::int64_t>(XXH3_64bits_withSeed(bytes, size, kind));
  };
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return check(whole, sizeof *whole);
  if (const auto* real = std::get_if<double>(&value)) return check(real, sizeof *real);
  if (const auto* text = std::get_if<std::string>(&value)) return check(text->data(), text->size());
  const std::string& bytes = std::get<StoredBytes>(value).bytes;
  return check(bytes.data(), bytes.size());
}

/// Whether the value is what was written: its check, in `column`, fits it. A row written without one, as by a tool
/// that edits the store with plain SQL, is taken as it stands.
inline bool PassesCheck(sqlite3_stmt* row, int column, const StoredValue& value) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_NULL:
      return true;
    case SQLITE_INTEGER:
      return sqlite3_column_int64(row, column) == ValueCheck(value);
    default:
      return false;
  }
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
