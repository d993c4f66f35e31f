#pragma once

#include <sqlite3.h>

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

}  // namespace engine
