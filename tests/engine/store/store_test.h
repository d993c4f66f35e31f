#pragma once

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/store/key_value_store.h"
#include "engine/store/stored_column.h"
#include "support/rights_held.h"
#include "support/temp_folder.h"

// What the tests of the store share: a reader of their own, files shaped like the game's, and ways to make writing
// fail.
namespace engine::store_test {

namespace fs = std::filesystem;

/// The header byte that names the file format a writer must know; above 2, SQLite will not write the file.
constexpr size_t kWriteVersionByte = 18;
constexpr size_t kPageSize = 4096;
constexpr const char* kProgress = "PlayerProgress3";

/// A connection of the test's own, which reads a file as SQLite alone reads it and never changes it.
class Outside {
 public:
  using Row = std::vector<std::optional<StoredValue>>;

  explicit Outside(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &_database, SQLITE_OPEN_READONLY, nullptr);
  }
  ~Outside() { sqlite3_close(_database); }
  Outside(const Outside&) = delete;
  Outside& operator=(const Outside&) = delete;

  /// Every row the query yields, or none when any step of it fails.
  std::optional<std::vector<Row>> Query(const char* sql, const std::vector<StoredValue>& arguments = {}) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(_database, sql, -1, &query, nullptr) != SQLITE_OK) return std::nullopt;
    for (int index = 1; const StoredValue& argument : arguments) Bind(query, index++, argument);
    std::vector<Row> rows;
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(query)) == SQLITE_ROW) {
      Row& row = rows.emplace_back();
      for (int column = 0; column < sqlite3_column_count(query); ++column) row.push_back(Read(query, column));
    }
    sqlite3_finalize(query);
    return status == SQLITE_DONE ? std::optional(std::move(rows)) : std::nullopt;
  }

  /// What SQLite finds under the key, or none when it finds nothing or fails.
  std::optional<StoredValue> ByKey(const std::string& key) {
    const auto rows = Query("SELECT value FROM prefs WHERE key = ?", {key});
    return rows && rows->size() == 1 ? rows->front()[0] : std::nullopt;
  }

  /// What the row holds, if it reads and still holds that key.
  std::optional<StoredValue> ByRowid(std::int64_t rowid, const std::string& key) {
    const auto rows = Query("SELECT key, value FROM prefs WHERE rowid = ?", {rowid});
    return rows && rows->size() == 1 && rows->front()[0] == StoredValue(key) ? rows->front()[1] : std::nullopt;
  }

  /// Each key with its row and value. Empty when the table does not read whole.
  std::map<std::string, std::pair<std::int64_t, StoredValue>> Rows() {
    std::map<std::string, std::pair<std::int64_t, StoredValue>> found;
    for (const Row& row : Query("SELECT key, rowid, value FROM prefs").value_or(std::vector<Row>())) {
      found[std::get<std::string>(*row[0])] = {std::get<std::int64_t>(*row[1]), *row[2]};
    }
    return found;
  }

  std::map<std::string, StoredValue> Values() {
    std::map<std::string, StoredValue> values;
    for (auto& [key, row] : Rows()) values.emplace(key, std::move(row.second));
    return values;
  }

 private:
  static void Bind(sqlite3_stmt* query, int index, const StoredValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) sqlite3_bind_int64(query, index, *number);
    if (const auto* text = std::get_if<std::string>(&value)) {
      sqlite3_bind_text64(query, index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
  }

  static std::optional<StoredValue> Read(sqlite3_stmt* query, int column) {
    const auto bytes = [&](const void* start) {
      return std::string(static_cast<const char*>(start), sqlite3_column_bytes(query, column));
    };
    switch (sqlite3_column_type(query, column)) {
      case SQLITE_INTEGER:
        return std::int64_t{sqlite3_column_int64(query, column)};
      case SQLITE_FLOAT:
        return sqlite3_column_double(query, column);
      case SQLITE_TEXT:
        return bytes(sqlite3_column_text(query, column));
      case SQLITE_BLOB:
        return StoredBytes{bytes(sqlite3_column_blob(query, column))};
      default:
        return std::nullopt;
    }
  }

  sqlite3* _database = nullptr;
};

/// Values as the game keeps them: a progress of a few KB and a handful of small values. With `largeText`, also one
/// text of about 800 KB, as the game makes when it sets a big unreadable text aside.
inline StoredValues GameLike(bool largeText) {
  std::string progress = R"({"_Gold":1234.5,"WaveLevel":6,"TurretData":{)";
  for (int pad = 0; pad < 290; ++pad) progress += fmt::format(R"({}"Pad{:03}":{})", pad ? "," : "", pad, pad % 45 + 1);
  progress += "}}";
  StoredValues values = {
      {kProgress, progress},
      {"isIntoBossFight", std::int64_t{1}},
      {"GoldGiftChance", std::int64_t{3}},
      {"analytics_provider_retention_days", 2.5},
      {"__KV_deviceId", std::string("5f2c9a7e01b34d68")},
      {"__KV_appProfile", std::string(600, 'p')},
      {"__KV_login", std::string(200, 'l')},
      {"kept bytes", StoredBytes{std::string("\0\x01\xfe", 3)}},
  };
  if (largeText) {
    std::string large;
    for (int line = 0; large.size() < 800'000; ++line)
      large += fmt::format("line {} of a text that did not read\n", line);
    values.emplace(fmt::format("{}.corrupt-1", kProgress), std::move(large));
  }
  return values;
}

/// Writes `values` at `path` as the previous version of the game did: a check of the value alone, in a column named
/// `checksum`.
inline void WriteValueCheckedSave(const std::string& path, const StoredValues& values) {
  sqlite3* database = nullptr;
  sqlite3_open(path.c_str(), &database);
  sqlite3_exec(database, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value, checksum)", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(database, "INSERT INTO prefs VALUES(?, ?, ?)", -1, &insert, nullptr);
  for (const auto& [key, value] : values) {
    BindText(insert, 1, key);
    BindValue(insert, 2, value);
    sqlite3_bind_int64(insert, 3, ValueCheck(value));
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(database);
}

/// Overwrites one page, counting from 0, with garbage of its own.
inline std::string WithGarbageOnPage(std::string file, size_t page) {
  std::mt19937 garbage(page);
  for (size_t at = page * kPageSize; at < (page + 1) * kPageSize && at < file.size(); ++at) {
    file[at] = static_cast<char>(garbage());
  }
  return file;
}

/// Takes away the right to write into the folder, from root too: root ignores permissions only while it holds the
/// capabilities to override them, and this thread gives them up for a while.
class WritesRefused {
 public:
  explicit WritesRefused(std::string folder) : _folder(std::move(folder)) {
    fs::permissions(_folder, fs::perms::owner_read | fs::perms::owner_exec);
    _held.emplace();
  }
  ~WritesRefused() {
    _held.reset();
    fs::permissions(_folder, fs::perms::owner_all);
  }
  WritesRefused(const WritesRefused&) = delete;
  WritesRefused& operator=(const WritesRefused&) = delete;

 private:
  std::string _folder;
  std::optional<support::RightsHeld> _held;
};

/// Makes files larger than a few KB fail to grow, as on a full disk.
class DiskFull {
 public:
  DiskFull() {
    getrlimit(RLIMIT_FSIZE, &_normal);
    const rlimit full{32'000, _normal.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
  }
  ~DiskFull() { setrlimit(RLIMIT_FSIZE, &_normal); }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;

 private:
  rlimit _normal;
};

/// Whether the call answers true within the time, run in a child so that one that goes round in circles or waits for
/// good cannot hold the tests up.
inline bool TrueWithin(std::chrono::milliseconds limit, const std::function<bool()>& call) {
  const auto started = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) _exit(call() ? 0 : 1);
  int status = -1;
  while (waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() - started < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (kill(child, SIGKILL) == 0) waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Long enough for a start on a busy machine under the sanitizers; what it catches waits for good.
constexpr std::chrono::seconds kPromptly{20};

class StoreTest : public testing::Test {
 protected:
  std::unique_ptr<KeyValueStore> Open() {
    auto store = std::make_unique<KeyValueStore>();
    store->Open(folder.Path());
    return store;
  }

  void RunSql(const char* sql) {
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);
  }

  /// What the file holds under that key, read from outside while the store has it open.
  std::string Stored(const char* key) {
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(database, "SELECT value FROM prefs WHERE key = ?", -1, &row, nullptr);
    sqlite3_bind_text(row, 1, key, -1, SQLITE_STATIC);
    std::string value;
    if (sqlite3_step(row) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    sqlite3_finalize(row);
    sqlite3_close(database);
    return value;
  }

  /// Saves these values, all at once.
  void Seed(const StoredValues& values) {
    auto store = Open();
    for (const auto& [key, value] : values) store->SetValue(key, value);
    ASSERT_TRUE(store->Save());
  }

  /// Seeds the values and turns the file into one that refuses writes. Gives its bytes.
  std::string SeedRefusing(const StoredValues& values) {
    Seed(values);
    std::string refusing = *ReadFile(file);
    refusing[kWriteVersionByte] = 3;
    WriteFile(file, refusing);
    return refusing;
  }

  /// Expects the folder's prefs.db to be a sound, writable file that holds exactly these values.
  void ExpectWritableFileHolding(const StoredValues& values) {
    const auto bytes = ReadFile(file);
    ASSERT_TRUE(bytes && bytes->size() > kWriteVersionByte);
    EXPECT_LE((*bytes)[kWriteVersionByte], 2) << "the header still refuses writes";
    EXPECT_TRUE(Outside(file).Query("PRAGMA quick_check") ==
                std::vector<Outside::Row>{Outside::Row{StoredValue("ok")}});
    const auto held = Outside(file).Values();
    EXPECT_EQ(held.size(), values.size());
    for (const auto& [key, value] : values) EXPECT_TRUE(held.contains(key) && held.at(key) == value) << key;
  }

  /// The lines logged since the last call.
  std::vector<std::string> TakeLines() { return std::exchange(lines, {}); }

  support::TempFolder folder;
  std::string file = folder / "prefs.db";
  std::string log;
  std::vector<std::string> lines;
  LogSink sink{[this](LogLevel, std::string_view line) {
    log += line;
    lines.emplace_back(line);
  }};
};

}  // namespace engine::store_test
