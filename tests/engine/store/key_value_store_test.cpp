#include "engine/store/key_value_store.h"

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "engine/base/files.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

using testing::HasSubstr;

class KeyValueStoreTest : public testing::Test {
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

  support::TempFolder folder;
  std::string file = folder / "prefs.db";
  std::string log;
  LogSink sink{[this](LogLevel, std::string_view line) { log += line; }};
};

TEST_F(KeyValueStoreTest, KeepsExactlyWhatWasSaved) {
  const std::string awkward("'); DROP TABLE prefs;--\0\xe6\x96\xb0", 27);
  auto store = Open();
  store->SetString(awkward, awkward);
  store->SetString("digits", "12");
  store->SetInt("count", -7);
  store->SetFloat("whole", 3);
  store->SetInt("gone", 1);
  ASSERT_TRUE(store->Save());
  store->DeleteKey("gone");
  ASSERT_TRUE(store->Save());
  store->SetInt("count", 8);

  store.reset();
  store = Open();
  EXPECT_EQ(store->GetString(awkward), awkward);
  EXPECT_EQ(store->GetString("digits"), "12");
  EXPECT_EQ(store->GetInt("digits", 5), 5);
  EXPECT_EQ(store->GetInt("count"), -7);
  EXPECT_EQ(store->GetFloat("whole"), 3);
  EXPECT_FALSE(store->HasKey("gone"));
}

TEST_F(KeyValueStoreTest, ReadsATableSeededFromOutsideAndKeepsEveryKindOfValueItHolds) {
  RunSql(
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); "
      "INSERT INTO prefs VALUES('a', 4), ('b', 'x'), ('c', NULL), ('d', x'00ff7b'), ('e', 2.5)");
  auto store = Open();
  EXPECT_EQ(store->GetInt("a"), 4);
  EXPECT_EQ(store->GetString("b"), "x");
  EXPECT_FALSE(store->HasKey("c"));
  EXPECT_EQ(store->GetString("d", "none"), "none");
  EXPECT_EQ(store->GetValue("d"), StoredValue(StoredBytes{std::string("\0\xff{", 3)}));

  // Copies are exact, whatever the kind, and survive a rewrite of the store.
  for (const char* key : {"a", "d", "e"}) store->SetValue(fmt::format("{}.copy", key), *store->GetValue(key));
  ASSERT_TRUE(store->Save());
  store.reset();
  store = Open();
  for (const char* key : {"a", "d", "e"}) EXPECT_EQ(store->GetValue(fmt::format("{}.copy", key)), store->GetValue(key));
  EXPECT_EQ(store->GetValue("absent"), std::nullopt);
}

TEST_F(KeyValueStoreTest, MovesEachDamagedFileAsideUnderItsOwnName) {
  const std::function<void()> damages[] = {
      [&] { WriteFile(file, std::string(5000, 'x')); },
      [&] { WriteFile(file, ReadFile(file)->substr(0, 5000)); },
      [&] { RunSql("ALTER TABLE prefs RENAME COLUMN value TO other"); },
  };
  int number = 0;
  for (const auto& damage : damages) {
    damage();
    const auto damaged = ReadFile(file);
    const std::string aside = fmt::format("{}.damaged-{}", file, ++number);
    const auto store = Open();
    EXPECT_FALSE(store->HasKey("level"));
    store->SetInt("level", 1);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(ReadFile(aside), damaged);
    EXPECT_THAT(log, HasSubstr(aside));
  }
}

TEST_F(KeyValueStoreTest, ASaveWritesOnlyWhatChanged) {
  auto store = Open();
  store->SetString("kept", std::string(100'000, 'k'));
  store->SetString("progress", "first");
  store->SetInt("gone", 1);
  store->SetInt("wiped", 2);
  ASSERT_TRUE(store->Save());
  // Rewritten behind the store's back: a save that rewrote the whole table would put it back.
  RunSql("UPDATE prefs SET value = 'outside' WHERE key = 'kept'");

  store->SetString("progress", "second");
  store->DeleteKey("gone");
  ASSERT_TRUE(store->Save());
  store.reset();
  store = Open();
  EXPECT_EQ(store->GetString("kept"), "outside");
  EXPECT_EQ(store->GetString("progress"), "second");
  EXPECT_FALSE(store->HasKey("gone"));

  store->DeleteAll();
  store->SetInt("fresh", 3);
  ASSERT_TRUE(store->Save());
  store.reset();
  store = Open();
  EXPECT_FALSE(store->HasKey("kept") || store->HasKey("wiped"));
  EXPECT_EQ(store->GetInt("fresh"), 3);
}

TEST_F(KeyValueStoreTest, AFileThatRefusesWritesIsMovedAsideAndWhatItHeldGoesOnInANewOne) {
  constexpr std::streamoff kWriteVersion = 18;
  auto store = Open();
  store->SetInt("level", 7);
  store->SetString("name", "Ada");
  ASSERT_TRUE(store->Save());
  store.reset();
  std::string refusing = *ReadFile(file);
  refusing[kWriteVersion] = 3;
  WriteFile(file, refusing);

  store = Open();
  const std::string aside = file + ".damaged-1";
  EXPECT_THAT(log, HasSubstr(aside));
  EXPECT_TRUE(ReadFile(aside) == refusing);
  EXPECT_EQ(store->GetInt("level"), 7);
  store->SetInt("stage", 2);
  EXPECT_TRUE(store->Save());
  store.reset();

  store = Open();
  EXPECT_EQ(store->GetInt("level"), 7);
  EXPECT_EQ(store->GetString("name"), "Ada");
  EXPECT_EQ(store->GetInt("stage"), 2);
  EXPECT_FALSE(std::filesystem::exists(file + ".damaged-2"));
}

TEST_F(KeyValueStoreTest, AFullDiskLeavesThePreviousSaveWholeAndTheNextSaveCatchesUp) {
  auto store = Open();
  store->SetString("progress", "old");
  ASSERT_TRUE(store->Save());

  rlimit normal;
  getrlimit(RLIMIT_FSIZE, &normal);
  const rlimit full{32'000, normal.rlim_max};
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &full);
  store->SetString("progress", std::string(100'000, 'n'));
  const bool saved = store->Save();
  setrlimit(RLIMIT_FSIZE, &normal);

  EXPECT_FALSE(saved);
  EXPECT_THAT(log, HasSubstr("Could not save"));
  EXPECT_TRUE(store->HasUnsavedChanges());
  EXPECT_EQ(Stored("progress"), "old");
  store->SetInt("later", 1);
  EXPECT_TRUE(store->Save());
  EXPECT_FALSE(store->HasUnsavedChanges());
  store.reset();
  EXPECT_EQ(Open()->GetString("progress"), std::string(100'000, 'n'));
}

TEST_F(KeyValueStoreTest, RefusesASecondGameOnTheSameFolder) {
  const auto first = Open();
  EXPECT_THAT([&] { Open(); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
}

}  // namespace
}  // namespace engine
