#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>

namespace engine {

/// Something that SQLite could not do, with its result code.
struct StoreError : std::runtime_error {
  StoreError(const std::string& message, int status) : runtime_error(message), status(status) {}
  int status;
};

/// Whether a failure while reading a store says nothing about the file itself: a lock, a lack of memory, a disk that
/// cannot read, a file that may not be opened. Anything else, when only reading, is what damage looks like.
inline bool SaysNothingOfTheFile(int status) {
  switch (status & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_INTERRUPT:
    case SQLITE_AUTH:
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS:
      return true;
    default:
      return false;
  }
}

/// No value can be longer than the files that hold it, so a damaged length is refused as damage rather than tried,
/// which could run out of memory.
inline void LimitLengthsToTheFile(sqlite3* connection, const std::string& path) {
  std::uintmax_t bytes = 0;
  for (const char* ending : {"", "-journal", "-wal"}) {
    std::error_code absent;
    const std::uintmax_t size = std::filesystem::file_size(path + ending, absent);
    if (!absent) bytes += size;
  }
  // Room for the text that a value becomes, and for a file that grows while it is read.
  constexpr std::uintmax_t kSlack = 1 << 20;
  sqlite3_limit(connection, SQLITE_LIMIT_LENGTH,
                static_cast<int>(std::min<std::uintmax_t>(bytes + kSlack, std::numeric_limits<int>::max())));
}

}  // namespace engine
