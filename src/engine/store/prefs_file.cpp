#include "engine/store/prefs_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/base/log.h"
#include "engine/store/prefs_salvage.h"
#include "engine/store/stored_column.h"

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
/// The files that SQLite keeps beside a store while it writes.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};
/// Where a replacement is made whole before it takes the store's place.
constexpr const char* kNewFileSuffix = ".new";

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

StoredValues ReadRows(const std::string& path) {
  Database database(path);
  const auto check = database.Prepare("PRAGMA quick_check(1)");
  if (!database.Step(check) || ColumnText(check.get(), 0) != "ok") throw Damaged(path + ": failed its integrity check");

  StoredValues values;
  // A first save that was cut short leaves a sound file with nothing in it.
  if (!database.Step(database.Prepare("SELECT 1 FROM sqlite_master"))) return values;
  const auto rows = database.Prepare("SELECT key, value FROM prefs WHERE value IS NOT NULL");
  while (database.Step(rows)) values.insert_or_assign(ColumnText(rows.get(), 0), *ColumnValue(rows.get(), 1));
  return values;
}

bool RefusesWrites(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  char version = 0;
  return file.seekg(kWriteVersionByte) && file.get(version) &&
         static_cast<unsigned char>(version) > kLastWritableVersion;
}

/// Brings the file up to `values` in one durable transaction: wholly, or only the keys in `changed`.
void WriteRows(const std::string& path, const StoredValues& values, const StoredKeys* changed) {
  Database database(path);
  database.Run("PRAGMA synchronous = EXTRA; BEGIN IMMEDIATE");
  database.Run(kCreateTable);
  const auto remove = database.Prepare("DELETE FROM prefs WHERE key = ?");
  const auto insert = database.Prepare("INSERT INTO prefs(key, value) VALUES(?, ?)");
  const auto put = [&](const std::string& key, const StoredValue& value) {
    BindText(insert.get(), 1, key);
    BindValue(insert.get(), 2, value);
    database.Step(insert);
    sqlite3_reset(insert.get());
  };
  if (changed) {
    for (const std::string& key : *changed) {
      BindText(remove.get(), 1, key);
      database.Step(remove);
      sqlite3_reset(remove.get());
      if (const auto found = values.find(key); found != values.end()) put(key, found->second);
    }
  } else {
    database.Run("DELETE FROM prefs");
    for (const auto& [key, value] : values) put(key, value);
  }
  database.Run("COMMIT");
}

void RemoveWithCompanions(const std::string& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
  for (const char* companion : kCompanions) fs::remove(path + companion, ignored);
}

/// Gives the file a second name. Where the disk knows no links, a durable copy stands in for one.
void KeepAs(const std::string& path, const std::string& target) {
  if (link(path.c_str(), target.c_str()) == 0) return;
  if (errno != EPERM && errno != EXDEV && errno != ENOTSUP && errno != EMLINK) {
    throw std::runtime_error(fmt::format("cannot keep {} as {}: {}", path, target, std::strerror(errno)));
  }
  fs::copy_file(path, target);
  const int copy = open(target.c_str(), O_RDONLY | O_CLOEXEC);
  const bool synced = copy >= 0 && fsync(copy) == 0;
  if (copy >= 0) close(copy);
  if (!synced) throw std::runtime_error(fmt::format("cannot keep {} as {}: {}", path, target, std::strerror(errno)));
}

/// At most this many keys are named in a line of the log, each cut to this many bytes.
constexpr size_t kMostKeysNamed = 12;
constexpr size_t kMostKeyBytes = 48;

/// The keys as a line of the log can hold them.
std::string Named(const std::vector<std::string>& keys) {
  if (keys.empty()) return "none";
  std::string named;
  for (size_t index = 0; index < keys.size() && index < kMostKeysNamed; ++index) {
    std::string key = keys[index];
    if (key.size() > kMostKeyBytes) {
      size_t cut = kMostKeyBytes;
      while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xc0) == 0x80) --cut;
      key = key.substr(0, cut) + "...";
    }
    for (char& letter : key) {
      if (static_cast<unsigned char>(letter) < ' ' || letter == '\x7f') letter = '?';
    }
    named += index == 0 ? key : ", " + key;
  }
  if (keys.size() > kMostKeysNamed) named += fmt::format(" and {} more", keys.size() - kMostKeysNamed);
  return named;
}

/// What was carried over from a damaged file, and what was lost.
std::string Inventory(const StoredValues& values, const StoredKeys& lost) {
  std::vector<std::string> carried;
  for (const auto& entry : values) carried.push_back(entry.first);
  return fmt::format("Carried over: {}; could not be read: {}.", Named(carried),
                     Named(std::vector<std::string>(lost.begin(), lost.end())));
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
  // A start that was killed while it replaced the file may have left its new one half made; the old one still stands.
  RemoveWithCompanions(_path + kNewFileSuffix);
  if (!fs::exists(_path)) return {};
  StoredValues values;
  std::optional<std::string> damage;
  StoredKeys lost;
  try {
    values = ReadRows(_path);
  } catch (const Damaged& error) {
    damage = error.what();
    SalvagedRows salvaged = SalvageRows(_path);
    values = std::move(salvaged.values);
    lost = std::move(salvaged.lost);
  }
  if (!damage && !RefusesWrites(_path)) return values;

  _replace = true;
  std::string aside;
  std::string failure;
  try {
    aside = Replace(values);
  } catch (const std::runtime_error& error) {
    failure = error.what();
  }
  if (!damage && aside.empty()) {
    LogWarning(
        "The save {} can be read but refuses to be written, and no new file can be written beside it yet ({}). The "
        "game goes on with what it held, and each save tries again to put it in a new file.",
        _path, failure);
  } else if (!damage) {
    LogWarning(
        "The save {} can be read but refuses to be written. It was moved to {}, and the game goes on with what it "
        "held in a new file.",
        _path, aside);
  } else if (aside.empty()) {
    LogWarning(
        "The save is damaged ({}), and no new file can be written beside it yet ({}). The game goes on with what "
        "still reads, and each save tries again to put it in a new file. {}",
        *damage, failure, Inventory(values, lost));
  } else if (values.empty() && lost.empty()) {
    LogWarning("The save is damaged ({}). It was moved to {} and the game starts afresh.", *damage, aside);
  } else {
    LogWarning("The save is damaged ({}). It was moved to {}, and the game goes on with what still reads. {}", *damage,
               aside, Inventory(values, lost));
  }
  return values;
}

std::string PrefsFile::Replace(const StoredValues& values) {
  // The new file is whole before the old one goes, and the old one has its numbered name before the new one takes
  // its place: a kill at any moment leaves a prefs.db that holds everything, at worst beside an extra copy.
  const std::string fresh = _path + kNewFileSuffix;
  RemoveWithCompanions(fresh);
  std::string aside;
  try {
    WriteRows(fresh, values, nullptr);
    aside = KeepAside();
    // Its journal must not meet the new file.
    for (const char* companion : kCompanions) {
      if (unlink((_path + companion).c_str()) != 0 && errno != ENOENT) {
        throw std::runtime_error(fmt::format("cannot remove {}{}: {}", _path, companion, std::strerror(errno)));
      }
    }
    if (rename(fresh.c_str(), _path.c_str()) != 0) {
      throw std::runtime_error(fmt::format("cannot rename {} to {}: {}", fresh, _path, std::strerror(errno)));
    }
  } catch (const std::runtime_error&) {
    RemoveWithCompanions(fresh);
    throw;
  }
  fsync(_folderLock);
  _replace = false;
  return aside;
}

std::string PrefsFile::KeepAside() {
  std::string target;
  for (int number = 1; target.empty() || fs::exists(target); ++number) {
    target = fmt::format("{}.damaged-{}", _path, number);
  }
  KeepAs(_path, target);
  for (const char* companion : kCompanions) {
    if (fs::exists(_path + companion)) KeepAs(_path + companion, target + companion);
  }
  return target;
}

void PrefsFile::Write(const StoredValues& values, const StoredKeys& changed) {
  if (!_replace) return WriteRows(_path, values, &changed);
  const std::string aside = Replace(values);
  LogWarning("The save {} holds every value in a new file at last, and the old file was moved to {}.", _path, aside);
}

}  // namespace engine
