#include "engine/store/prefs_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/base/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// How long to wait for an outside reader, such as a backup, to let go of the file.
constexpr int kBusyMilliseconds = 250;
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)";
/// The header byte that names the file format a writer must know. SQLite writes only formats 1 and 2, and treats a
/// file that asks for a later one as read-only: it reads and passes its checks, but every save fails.
constexpr std::streamoff kWriteVersionByte = 18;
constexpr int kLastWritableVersion = 2;

/// The file is there and readable, but is not a sound store.
struct Damaged : std::runtime_error {
  using runtime_error::runtime_error;
};

/// One connection. Closing it rolls back whatever was not committed.
class Database {
 public:
  using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

  explicit Database(const std::string& path) : _path(path) {
    sqlite3* handle = nullptr;
    const int status = sqlite3_open(path.c_str(), &handle);
    _handle.reset(handle);
    Check(status);
    sqlite3_busy_timeout(handle, kBusyMilliseconds);
  }

  void Run(const char* sql) { Check(sqlite3_exec(_handle.get(), sql, nullptr, nullptr, nullptr)); }

  Statement Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(_handle.get(), sql, -1, &statement, nullptr));
    return {statement, &sqlite3_finalize};
  }

  /// True while the statement yields rows.
  bool Step(const Statement& statement) { return Check(sqlite3_step(statement.get())) == SQLITE_ROW; }

 private:
  int Check(int status) const {
    if (status == SQLITE_OK || status == SQLITE_ROW || status == SQLITE_DONE) return status;
    const std::string message = fmt::format("{}: {}", _path, sqlite3_errmsg(_handle.get()));
    // Our SQL is fixed, so a plain error means that the table has another shape.
    if (status == SQLITE_CORRUPT || status == SQLITE_NOTADB || status == SQLITE_ERROR) throw Damaged(message);
    throw std::runtime_error(message);
  }

  std::string _path;
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> _handle{nullptr, &sqlite3_close};
};

std::string TextAt(sqlite3_stmt* row, int column) {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return bytes ? std::string(bytes, sqlite3_column_bytes(row, column)) : std::string();
}

void Bind(sqlite3_stmt* statement, int index, std::int64_t value) { sqlite3_bind_int64(statement, index, value); }
void Bind(sqlite3_stmt* statement, int index, double value) { sqlite3_bind_double(statement, index, value); }
void Bind(sqlite3_stmt* statement, int index, const std::string& value) {
  sqlite3_bind_text64(statement, index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
}
void Bind(sqlite3_stmt* statement, int index, const StoredBytes& value) {
  sqlite3_bind_blob64(statement, index, value.bytes.data(), value.bytes.size(), SQLITE_STATIC);
}

StoredValues ReadRows(const std::string& path) {
  Database database(path);
  const auto check = database.Prepare("PRAGMA quick_check(1)");
  if (!database.Step(check) || TextAt(check.get(), 0) != "ok") throw Damaged(path + ": failed its integrity check");

  StoredValues values;
  // A first save that was cut short leaves a sound file with nothing in it.
  if (!database.Step(database.Prepare("SELECT 1 FROM sqlite_master"))) return values;
  const auto rows = database.Prepare("SELECT key, value FROM prefs WHERE value IS NOT NULL");
  while (database.Step(rows)) {
    StoredValue& value = values[TextAt(rows.get(), 0)];
    switch (sqlite3_column_type(rows.get(), 1)) {
      case SQLITE_INTEGER:
        value = std::int64_t{sqlite3_column_int64(rows.get(), 1)};
        break;
      case SQLITE_FLOAT:
        value = sqlite3_column_double(rows.get(), 1);
        break;
      case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(rows.get(), 1));
        value = StoredBytes{std::string(bytes, bytes ? sqlite3_column_bytes(rows.get(), 1) : 0)};
        break;
      }
      default:
        value = TextAt(rows.get(), 1);
    }
  }
  return values;
}

bool RefusesWrites(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  char version = 0;
  return file.seekg(kWriteVersionByte) && file.get(version) &&
         static_cast<unsigned char>(version) > kLastWritableVersion;
}

}  // namespace

PrefsFile::PrefsFile(const std::string& folder) : _path(fs::absolute(fs::path(folder) / "prefs.db")) {
  std::error_code reportedByOpen;
  fs::create_directories(folder, reportedByOpen);
  // Locking the folder itself works on a read-only disk, and leaves nothing stale behind after a crash.
  _folderLock = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (_folderLock < 0) {
    throw std::runtime_error(fmt::format("cannot use the data folder {}: {}", folder, std::strerror(errno)));
  }
  if (flock(_folderLock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    close(_folderLock);
    throw std::runtime_error(fmt::format("another game is already running on the data folder {}", folder));
  }
}

PrefsFile::~PrefsFile() { close(_folderLock); }

StoredValues PrefsFile::Read() {
  if (!fs::exists(_path)) return {};
  StoredValues values;
  try {
    values = ReadRows(_path);
  } catch (const Damaged& damage) {
    LogWarning("The save is damaged ({}). It was moved to {} and the game starts afresh.", damage.what(), MoveAside());
    return {};
  }
  if (RefusesWrites(_path)) {
    try {
      LogWarning(
          "The save {} can be read but refuses to be written. It was moved to {}, and the game goes on with "
          "what it held in a new file.",
          _path, MoveAside());
    } catch (const fs::filesystem_error& error) {
      LogWarning("The save {} refuses to be written, and cannot be moved aside: {}", _path, error.what());
    }
  }
  return values;
}

std::string PrefsFile::MoveAside() {
  std::string target;
  for (int number = 1; target.empty() || fs::exists(target); ++number) {
    target = fmt::format("{}.damaged-{}", _path, number);
  }
  fs::rename(_path, target);
  _holdsAll = false;
  for (const char* companion : {"-journal", "-wal", "-shm"}) {
    if (fs::exists(_path + companion)) fs::rename(_path + companion, target + companion);
  }
  return target;
}

void PrefsFile::Write(const StoredValues& values, const StoredKeys& changed) {
  Database database(_path);
  database.Run("PRAGMA synchronous = EXTRA; BEGIN IMMEDIATE");
  database.Run(kCreateTable);
  const auto remove = database.Prepare("DELETE FROM prefs WHERE key = ?");
  const auto insert = database.Prepare("INSERT INTO prefs(key, value) VALUES(?, ?)");
  const auto put = [&](const std::string& key, const StoredValue& value) {
    Bind(insert.get(), 1, key);
    std::visit([&](const auto& held) { Bind(insert.get(), 2, held); }, value);
    database.Step(insert);
    sqlite3_reset(insert.get());
  };
  // Rewriting only what changed keeps a save quick however much else the store holds.
  if (_holdsAll) {
    for (const std::string& key : changed) {
      Bind(remove.get(), 1, key);
      database.Step(remove);
      sqlite3_reset(remove.get());
      if (const auto found = values.find(key); found != values.end()) put(key, found->second);
    }
  } else {
    database.Run("DELETE FROM prefs");
    for (const auto& [key, value] : values) put(key, value);
  }
  database.Run("COMMIT");
  _holdsAll = true;
}

}  // namespace engine
