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
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/store/prefs_folder.h"
#include "engine/store/prefs_salvage.h"
#include "engine/store/store_reading.h"
#include "engine/store/stored_column.h"

namespace engine {

/// What the start read of a file: its values, and, when it was damaged, what the damage was and what is missing.
struct Reading {
  StoredValues values;
  std::optional<std::string> damage;
  StoredKeys lost;
  bool complete = false;
  /// The numbered keys under which a second row of a key, or a row that failed its check, was kept.
  StoredKeys seconds;
  StoredKeys failing;
  std::optional<std::int64_t> grantsMark;
};

namespace {

namespace fs = std::filesystem;

/// How long a save waits for an outside reader, such as a backup, to let go of the file...
constexpr int kBusyMilliseconds = 250;
/// ...and how long the start waits, which has no frame to keep.
constexpr int kStartBusyMilliseconds = 3000;
constexpr const char* kReadEveryPage = "SELECT pageno FROM dbstat";
/// Each row holds the check of its key and value beside them. A file of an earlier version has no such column, or one
/// of another name that checks the value alone.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value, row_check)";
constexpr int kCheckColumn = 2;
/// The header byte that names the file format a writer must know. SQLite writes only formats 1 and 2, and treats a
/// file that asks for a later one as read-only: it reads and passes its checks, but every save fails.
constexpr std::streamoff kWriteVersionByte = 18;
constexpr int kLastWritableVersion = 2;
/// Where a replacement is made whole before it takes the store's place.
constexpr const char* kNewFileSuffix = ".new";
/// Where the last good copy lies beside the store.
constexpr const char* kLastGoodSuffix = ".last-good";

/// The file is there and readable, but is not a sound store.
struct Damaged : StoreError {
  explicit Damaged(const std::string& message) : StoreError(message, SQLITE_CORRUPT) {}
};

/// What the player can do about a file that could not be read for a reason other than damage.
std::string_view Remedy(int status) {
  switch (status & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program is using it: close that program and start the game again";
    case SQLITE_NOMEM:
      return "the computer ran short of memory: close other programs and start the game again";
    case SQLITE_IOERR:
      if (status == SQLITE_IOERR || status == SQLITE_IOERR_READ || status == SQLITE_IOERR_SHORT_READ) {
        return "the disk could not read it: check the disk and start the game again";
      }
      return "the game must be allowed to write the data folder and its files";
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
      return "the game must be allowed to read and write the data folder and its files";
    default:
      return "start the game again";
  }
}

bool RefusesWrites(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  char version = 0;
  return file.seekg(kWriteVersionByte) && file.get(version) &&
         static_cast<unsigned char>(version) > kLastWritableVersion;
}

/// The line of a start that stops, having changed nothing.
std::runtime_error Unchanged(const std::string& problem, std::string_view remedy) {
  return std::runtime_error(fmt::format("cannot read the save ({}). Nothing was changed; {}.", problem, remedy));
}

/// One connection. Closing it rolls back whatever was not committed.
class Database {
 public:
  using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

  /// A connection of the start, which only reads, or of a save.
  enum class Use { Start, Save };

  /// The messages call the file `shownAs`, or by its path.
  explicit Database(const std::string& path, Use use = Use::Save, const std::string& shownAs = {})
      : _path(shownAs.empty() ? path : shownAs), _use(use) {
    sqlite3* handle = nullptr;
    const int status = sqlite3_open(path.c_str(), &handle);
    _handle.reset(handle);
    Check(status);
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, use == Use::Start ? kStartBusyMilliseconds : kBusyMilliseconds);
  }

  void Run(const char* sql) { Check(sqlite3_exec(_handle.get(), sql, nullptr, nullptr, nullptr)); }

  Statement Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(_handle.get(), sql, -1, &statement, nullptr));
    return {statement, &sqlite3_finalize};
  }

  /// How the rows of the store's table are checked.
  CheckForm FormOfPrefs() {
    const Statement statement = Prepare("SELECT * FROM prefs LIMIT 0");
    const int columns = sqlite3_column_count(statement.get());
    const char* third = columns > kCheckColumn ? sqlite3_column_name(statement.get(), kCheckColumn) : "";
    if (!third) Check(SQLITE_NOMEM);
    return FormOf(columns, third);
  }

  std::int64_t Number(const char* sql) {
    const Statement statement = Prepare(sql);
    Step(statement);
    return sqlite3_column_int64(statement.get(), 0);
  }

  /// True while the statement yields rows.
  bool Step(const Statement& statement) { return Check(sqlite3_step(statement.get())) == SQLITE_ROW; }
  /// Throws when the columns just read could not be copied out, which leaves that error behind.
  void CheckColumns() const {
    if (sqlite3_errcode(_handle.get()) == SQLITE_NOMEM) Check(SQLITE_NOMEM);
  }

 private:
  int Check(int status) const {
    if (status == SQLITE_OK || status == SQLITE_ROW || status == SQLITE_DONE) return status;
    const std::string message = fmt::format("{}: {}", _path, sqlite3_errmsg(_handle.get()));
    // Our SQL is fixed, so a plain error means that the table has another shape. Anything else, such as a lock, a
    // lack of memory or a disk that fails, says nothing about the file.
    const int primary = status & 0xff;
    // SQLite refuses to write a header that asks for a later format as it refuses a file that may not be written,
    // but only a new file mends such a header.
    if (_use == Use::Save && primary == SQLITE_READONLY && RefusesWrites(_path)) {
      throw Damaged(_path + ": its header refuses writes");
    }
    // The start only reads, so there any other failure is damage, such as a page that points past the end.
    const bool damage = _use == Use::Start
                            ? !SaysNothingOfTheFile(status)
                            : primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
    if (damage) throw Damaged(message);
    throw StoreError(message, status);
  }

  std::string _path;
  Use _use;
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> _handle{nullptr, &sqlite3_close};
};

/// Reads the file at `path`, which the messages call `shownAs`. A file that is readable but not sound throws Damaged,
/// as does a row that fails its check.
StoredValues ReadRows(const std::string& path, const std::string& shownAs) {
  Database database(path, Database::Use::Start, shownAs);
  // The check tells of a page that could not be read in words, whatever the reason; a walk of every page first tells
  // a lock, a lack of memory or a disk that fails from damage.
  const std::int64_t pages = database.Number("PRAGMA page_count");
  if (sqlite3_compileoption_used("ENABLE_DBSTAT_VTAB")) {
    // A sound walk meets each page once at most. Damaged pages that lead back into themselves send it round in
    // circles, and it meets more pages than the file has.
    const auto walk = database.Prepare(kReadEveryPage);
    for (std::int64_t met = 0; database.Step(walk);) {
      if (++met > pages) throw Damaged(shownAs + ": a walk of its pages went round in circles");
    }
  }
  // The full check, which also compares the key index with the table: a lookup by key and a walk of the table must
  // agree, or saves would fail on the difference, or the table's copy of a key would pass for the real one.
  const auto check = database.Prepare("PRAGMA integrity_check(1)");
  if (!database.Step(check) || ColumnText(check.get(), 0) != "ok") {
    throw Damaged(fmt::format("{}: failed its integrity check: {}", shownAs, Printable(ColumnText(check.get(), 0))));
  }
  if (EndsInsideAPage(path, database.Number("PRAGMA page_size"))) throw Damaged(shownAs + ": it was cut short");

  StoredValues values;
  // A first save that was cut short leaves a sound file with nothing in it.
  if (!database.Step(database.Prepare("SELECT 1 FROM sqlite_master"))) return values;
  const CheckForm form = database.FormOfPrefs();
  // A name that no version gave the column is a schema that still reads but is not as it was written.
  if (form == CheckForm::Unknown) throw Damaged(shownAs + ": its table has a column that no save names so");
  const std::string query =
      fmt::format("SELECT key, value, {} FROM prefs", form == CheckForm::None  ? "NULL"
                                                      : form == CheckForm::Row ? kRowCheckColumn
                                                                               : kValueCheckColumn);
  const auto rows = database.Prepare(query.c_str());
  while (database.Step(rows)) {
    std::string key = ColumnText(rows.get(), 0);
    std::optional<StoredValue> value = ColumnValue(rows.get(), 1);
    database.CheckColumns();
    if (!PassesCheck(rows.get(), kCheckColumn, form, key, value)) {
      throw Damaged(fmt::format("{}: the row of {} fails its check", shownAs, Printable(key)));
    }
    // A row without a value or a check holds nothing, as a tool may leave it.
    if (value) values.insert_or_assign(std::move(key), *std::move(value));
  }
  return values;
}

/// Where the header keeps the grants' mark, and a check of it, both as 4 bytes that SQLite leaves to the file's owner.
constexpr size_t kMarkByte = 60;
constexpr size_t kMarkCheckByte = 68;

std::int32_t MarkCheck(std::int64_t mark) {
  const auto number = static_cast<std::uint32_t>(mark);
  return static_cast<std::int32_t>(XXH3_64bits_withSeed(&number, sizeof number, kMarkByte));
}

std::uint32_t HeaderNumber(const std::string& header, size_t at) {
  std::uint32_t number = 0;
  for (size_t byte = at; byte < at + 4; ++byte) number = number << 8 | static_cast<unsigned char>(header[byte]);
  return number;
}

/// The grants' mark of a file: the one in its header where its check holds, or else the one that the rows of an
/// earlier version give, under both keys alike, where they give it.
std::optional<std::int64_t> GrantsMarkOf(const std::string& path, StoredValues& values) {
  std::optional<std::int64_t> inRows;
  bool rowsAgree = true;
  for (const std::string_view key : {KeyValueStore::kGrantsMarkKey, KeyValueStore::kGrantsMarkAfterKey}) {
    const auto row = values.find(key);
    if (row == values.end()) continue;
    const auto* number = std::get_if<std::int64_t>(&row->second);
    rowsAgree = rowsAgree && number && (!inRows || *inRows == *number);
    if (number) inRows = *number;
    values.erase(row);
  }
  std::ifstream file(path, std::ios::binary);
  std::string header(kMarkCheckByte + 4, '\0');
  if (file.read(header.data(), std::ssize(header))) {
    const std::int64_t mark = static_cast<std::int32_t>(HeaderNumber(header, kMarkByte));
    if (mark > 0 && static_cast<std::int32_t>(HeaderNumber(header, kMarkCheckByte)) == MarkCheck(mark)) return mark;
  }
  return rowsAgree ? inRows : std::nullopt;
}

/// Brings the file up to `values` in one durable transaction: wholly, or only the keys in `changed`.
void WriteRows(const std::string& path, const StoredValues& values, const StoredKeys* changed,
               std::optional<std::int64_t> grantsMark) {
  Database database(path);
  database.Run("PRAGMA synchronous = EXTRA; BEGIN IMMEDIATE");
  database.Run(kCreateTable);
  // A file of an earlier version, or one made by a tool, holds rows without checks or with checks of the value alone:
  // the table is made anew in the current form, and every row gets a check of its own.
  if (database.FormOfPrefs() != CheckForm::Row) {
    database.Run("DROP TABLE prefs");
    database.Run(kCreateTable);
    changed = nullptr;
  }
  const auto remove = database.Prepare("DELETE FROM prefs WHERE key = ?");
  const auto insert = database.Prepare("INSERT INTO prefs(key, value, row_check) VALUES(?, ?, ?)");
  const auto put = [&](const std::string& key, const StoredValue& value) {
    BindText(insert.get(), 1, key);
    BindValue(insert.get(), 2, value);
    sqlite3_bind_int64(insert.get(), 3, RowCheck(key, value));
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
  // The marks that earlier versions kept in rows of their own; the header holds the mark now.
  database.Run(fmt::format("DELETE FROM prefs WHERE key IN ('{}', '{}')", KeyValueStore::kGrantsMarkKey,
                           KeyValueStore::kGrantsMarkAfterKey)
                   .c_str());
  const std::int64_t mark = grantsMark.value_or(0);
  database.Run(fmt::format("PRAGMA user_version = {}; PRAGMA application_id = {}", mark, MarkCheck(mark)).c_str());
  database.Run("COMMIT");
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
    key = Printable(key);
    named += index == 0 ? key : ", " + key;
  }
  if (keys.size() > kMostKeysNamed) named += fmt::format(" and {} more", keys.size() - kMostKeysNamed);
  return named;
}

/// Reads the file at `source`, and what still reads of it when it is damaged, with every value that it holds in
/// readable form: a second row of a key, or a row that fails its check, goes under a numbered key.
Reading ReadOrRescue(const std::string& source, const std::string& shownAs) {
  Reading reading;
  try {
    reading.values = ReadRows(source, shownAs);
    reading.grantsMark = GrantsMarkOf(source, reading.values);
    return reading;
  } catch (const Damaged& error) {
    reading.damage = error.what();
  }
  SalvagedRows salvaged = SalvageRows(source, shownAs);
  reading.values = std::move(salvaged.values);
  reading.lost = std::move(salvaged.lost);
  reading.complete = salvaged.complete;
  const auto keep = [&](const auto& found, StoredKeys& copies) {
    for (const auto& [key, values] : found) {
      for (const StoredValue& value : values) {
        if (auto copy = KeepNumberedCopy(reading.values, key, value)) copies.insert(*std::move(copy));
      }
    }
  };
  reading.grantsMark = GrantsMarkOf(source, reading.values);
  keep(salvaged.others, reading.seconds);
  keep(salvaged.failing, reading.failing);
  return reading;
}

/// In a folder or a file that cannot be written, SQLite can neither finish nor roll back what a save left undone, and
/// would not read the file at all. A private copy can; the file itself is brought along by the first save that can
/// write it. A move that was cut short took that away from beside the file, and the copy takes it from where the move
/// kept it. None when the file can be read where it is.
std::optional<PrivateCopy> CopyToRead(const std::string& path, const std::optional<std::string>& cutShort) {
  if (!cutShort && !NeedsWritesToRead(path)) return std::nullopt;
  try {
    return std::optional<PrivateCopy>(std::in_place, path, cutShort.value_or(path));
  } catch (const std::runtime_error& error) {
    throw std::runtime_error(fmt::format(
        "the save {} holds a save that was cut short, which can only be read once its folder can be written, and no "
        "copy of it could be made ({}). Nothing was changed; make the folder writable and start the game again.",
        path, error.what()));
  }
}

/// What was carried over from a damaged file, what of it went to numbered keys, and what was lost.
std::string Inventory(const Reading& reading) {
  std::vector<std::string> carried;
  for (const auto& entry : reading.values) {
    if (!reading.seconds.contains(entry.first) && !reading.failing.contains(entry.first))
      carried.push_back(entry.first);
  }
  const auto kept = [](std::string_view what, const StoredKeys& copies) {
    return copies.empty() ? std::string() : fmt::format("; {} kept under: {}", what, NameKeys(copies));
  };
  return fmt::format("Carried over: {}{}{}; could not be read: {}.", Named(carried),
                     kept("a second row of a key", reading.seconds),
                     kept("a row that fails its check", reading.failing), NameKeys(reading.lost));
}

}  // namespace

PrefsFile::PrefsFile(const std::string& folder)
    : _path(fs::absolute(fs::path(folder) / "prefs.db")), _lastGoodPath(_path + kLastGoodSuffix) {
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
  RequireReadable(_path);
  RequireReadable(_lastGoodPath);
  if (std::optional<StoredValues> values = FinishMove()) return *std::move(values);
  if (!fs::exists(_path)) {
    _readSound = true;
    ReadLastGood(true);
    return {};
  }
  const std::optional<std::string> cutShort = CutShortMove(_path);
  const std::optional<PrivateCopy> copy = CopyToRead(_path, cutShort);
  const std::string& source = copy ? copy->Path() : _path;
  Reading reading;
  try {
    reading = ReadOrRescue(source, _path);
  } catch (const StoreError& error) {
    throw Unchanged(error.what(), Remedy(error.status));
  }
  // Taken once SQLite has read it, which may have rolled back a save cut short.
  _read = IdentityOf(_path);
  // SQLite never writes a header that refuses writes, so one is damage too, though every value reads.
  const bool refuses = RefusesWrites(source);
  // Only a file that met no damage shows a key absent: damage may have taken any row away, with no trace left of it.
  // A sound file that holds nothing, as a first save cut short leaves it, shows nothing gone either.
  const bool sound = !reading.damage && !refuses;
  Learn(reading.values, sound, sound && !reading.values.empty(), reading.lost);
  _grantsMark = reading.grantsMark;
  // What the file does not tell comes from the last good copy, which is read before anything changes.
  if (!TellsAll()) ReadLastGood(true);
  // Nothing is written yet: the store decides first what the new file holds, and the first write puts all of it in
  // the old one's place in one step. Until then the old file stands as it was, and a start decides the same again.
  if (reading.damage || refuses || cutShort) {
    _replace = true;
    _unreplaced = Unreplaced{reading.damage, Inventory(reading), reading.values.empty() && reading.lost.empty()};
  } else if (copy) {
    LogWarning(
        "The save {} holds a save that was cut short, which can be finished only once the file and its folder can be "
        "written. The game goes on with what the file held before it, and each save tries again.",
        _path);
  }
  return std::move(reading.values);
}

std::optional<StoredValues> PrefsFile::FinishMove() {
  // A start or a save that was killed while it replaced the file may have left its new one behind. A finished one
  // holds all that the game held, and takes the old one's place as it was about to; one half made goes, and the old
  // one stands.
  const std::string fresh = _path + kNewFileSuffix;
  if (!IsFinished(fresh)) {
    RemoveWithCompanions(fresh);
    return std::nullopt;
  }
  try {
    const std::string aside = TakePlace(fresh, _path);
    fsync(_folderLock);
    LogWarning("The game was stopped while it put the save {} in a new file. The new file took its place{}.", _path,
               aside.empty() ? "" : fmt::format(", and the old one was moved to {}", aside));
    return std::nullopt;
  } catch (const std::runtime_error& error) {
    // Until the folder can be written, the new file is read where it is.
    try {
      StoredValues values = ReadRows(fresh, fresh);
      _replace = true;
      _grantsMark = GrantsMarkOf(fresh, values);
      Learn(values, true, !values.empty(), {});
      LogWarning(
          "The game was stopped while it put the save {} in a new file, and the new file cannot take its place yet "
          "({}). The game goes on with what the new file holds, and each save tries again.",
          _path, error.what());
      return values;
    } catch (const StoreError& unreadable) {
      throw Unchanged(unreadable.what(), Remedy(unreadable.status));
    }
  }
}

void PrefsFile::ReplaceAtStart(const StoredValues& values, const Unreplaced& read) {
  std::string aside;
  std::string failure;
  try {
    aside = Replace(values);
  } catch (const std::runtime_error& error) {
    failure = error.what();
  }
  if (!read.damage && aside.empty()) {
    LogWarning(
        "The save {} can be read but refuses to be written, and no new file can be written beside it yet ({}). The "
        "game goes on with what it held, and each save tries again to put it in a new file.",
        _path, failure);
  } else if (!read.damage) {
    LogWarning(
        "The save {} can be read but refuses to be written. It was moved to {}, and the game goes on with what it "
        "held in a new file.",
        _path, aside);
  } else if (aside.empty()) {
    LogWarning(
        "The save is damaged ({}), and no new file can be written beside it yet ({}). The game goes on with what "
        "still reads, and each save tries again to put it in a new file. {}",
        *read.damage, failure, read.inventory);
  } else if (read.nothing) {
    LogWarning("The save is damaged ({}). It was moved to {}, and nothing in it could be read.", *read.damage, aside);
  } else {
    LogWarning("The save is damaged ({}). It was moved to {}, and the game goes on with what still reads. {}",
               *read.damage, aside, read.inventory);
  }
}

std::string PrefsFile::Replace(const StoredValues& values) {
  // The new file is whole before the old one goes, and the old one has its numbered name before the new one takes
  // its place: a kill at any moment leaves a prefs.db that holds everything, at worst beside an extra copy.
  const std::string fresh = _path + kNewFileSuffix;
  RemoveWithCompanions(fresh);
  std::string aside;
  try {
    WriteRows(fresh, values, nullptr, _grantsMark);
    aside = TakePlace(fresh, _path);
  } catch (const std::runtime_error&) {
    RemoveWithCompanions(fresh);
    throw;
  }
  fsync(_folderLock);
  _read = IdentityOf(_path);
  _replace = false;
  _unreplaced.reset();
  return aside;
}

bool PrefsFile::ChangedByAnother() const { return IdentityOf(_path) != _read; }

void PrefsFile::Write(const StoredValues& values, const StoredKeys& changed, std::optional<std::int64_t> grantsMark) {
  // The file holds the new mark only once the write succeeds.
  const std::optional<std::int64_t> before = std::exchange(_grantsMark, grantsMark);
  try {
    WriteValues(values, changed);
  } catch (const std::runtime_error&) {
    _grantsMark = before;
    throw;
  }
}

void PrefsFile::WriteValues(const StoredValues& values, const StoredKeys& changed) {
  if (_unreplaced) return ReplaceAtStart(values, *std::exchange(_unreplaced, std::nullopt));
  if (!_replace) {
    try {
      // A file that anything else changed, removed, emptied or replaced since may lack what did not change, or hold
      // what the game has given up.
      const bool same = !ChangedByAnother();
      WriteRows(_path, values, same ? &changed : nullptr, _grantsMark);
      _read = IdentityOf(_path);
      if (!same) {
        LogWarning(
            "The save {} was changed by another program, or removed, emptied or replaced, while the game ran. Every "
            "value went into it anew.",
            _path);
      }
      return;
    } catch (const Damaged& damage) {
      // Damage that the start did not see, or that came later: what the game holds now goes on in a new file.
      _replace = true;
      try {
        const std::string aside = Replace(values);
        LogWarning("The save turned out to be damaged ({}). It was moved to {}, and every value went on in a new file.",
                   damage.what(), aside);
        return;
      } catch (const std::runtime_error& error) {
        throw std::runtime_error(
            fmt::format("the save is damaged ({}), and no new file can be written beside it yet ({})", damage.what(),
                        error.what()));
      }
    }
  }
  const std::string aside = Replace(values);
  LogWarning("The save {} holds every value in a new file at last, and the old file was moved to {}.", _path, aside);
}

std::string NameKeys(const StoredKeys& keys) { return Named({keys.begin(), keys.end()}); }

void PrefsFile::Learn(const StoredValues& values, bool sound, bool complete, StoredKeys lost) {
  _readSound = sound;
  for (const auto& entry : values) _given.insert(entry.first);
  _complete = complete;
  _lost = std::move(lost);
}

bool PrefsFile::Tells(std::string_view key) const {
  return _given.contains(key) || (_complete && !_lost.contains(key));
}

const std::optional<StoredValues>& PrefsFile::LastGood() { return ReadLastGood(false); }

const std::optional<StoredValues>& PrefsFile::ReadLastGood(bool starting) {
  if (_lastGood) return *_lastGood;
  _lastGood.emplace();
  _lastGoodMark.reset();
  _lastGoodRead = IdentityOf(_lastGoodPath);
  if (!fs::exists(_lastGoodPath)) return *_lastGood;
  // Only a copy that is sound through and through stands for the store; it is never written to here. A damaged one is
  // kept once, as a damaged store is, before anything replaces it.
  try {
    // The game never leaves a copy that holds nothing: it writes each one whole beside it first.
    if (!_lastGoodRead) throw Damaged(_lastGoodPath + ": it holds nothing");
    StoredValues values = ReadRows(_lastGoodPath, _lastGoodPath);
    _lastGoodMark = GrantsMarkOf(_lastGoodPath, values);
    _lastGood->emplace(std::move(values));
  } catch (const Damaged& damage) {
    std::string kept;
    try {
      kept = fmt::format(" It was kept as {}.", KeepAside(_lastGoodPath));
    } catch (const std::runtime_error& error) {
      kept = fmt::format(" It could not be kept aside ({}).", error.what());
    }
    LogWarning(
        "The last good copy of the save cannot be used ({}).{} It stays as it is until a sound start replaces it.",
        damage.what(), kept);
  } catch (const StoreError& error) {
    if (starting) throw Unchanged(error.what(), Remedy(error.status));
    LogWarning("The last good copy of the save cannot be used ({}). It stays as it is until a sound start replaces it.",
               error.what());
  }
  return *_lastGood;
}

void PrefsFile::KeepLastGood(const StoredValues& values, std::optional<std::int64_t> grantsMark) {
  // A copy that turns out to be damaged is kept aside before this one takes its place, even where it was sound when
  // it was read, as damage under the running game may change it.
  if (_lastGood && IdentityOf(_lastGoodPath) != _lastGoodRead) _lastGood.reset();
  LastGood();
  // Made whole beside it first, so that a failure or a kill leaves the copy before it as it was.
  const std::string fresh = _lastGoodPath + kNewFileSuffix;
  RemoveWithCompanions(fresh);
  try {
    WriteRows(fresh, values, nullptr, grantsMark);
    if (rename(fresh.c_str(), _lastGoodPath.c_str()) != 0) {
      throw std::runtime_error(fmt::format("cannot rename {} to {}: {}", fresh, _lastGoodPath, std::strerror(errno)));
    }
  } catch (const std::runtime_error&) {
    RemoveWithCompanions(fresh);
    throw;
  }
  fsync(_folderLock);
  _lastGood.emplace(values);
  _lastGoodMark = grantsMark;
  _lastGoodRead = IdentityOf(_lastGoodPath);
}

}  // namespace engine
