#include "engine/store/key_value_store.h"

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>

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

TEST_F(KeyValueStoreTest, ReadsATableSeededFromOutside) {
  RunSql("CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('a', 4), ('b', 'x'), ('c', NULL)");
  const auto store = Open();
  EXPECT_EQ(store->GetInt("a"), 4);
  EXPECT_EQ(store->GetString("b"), "x");
  EXPECT_FALSE(store->HasKey("c"));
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

TEST_F(KeyValueStoreTest, AFullDiskLeavesThePreviousSaveWhole) {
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
  store.reset();
  EXPECT_EQ(Open()->GetString("progress"), "old");
}

TEST_F(KeyValueStoreTest, RefusesASecondGameOnTheSameFolder) {
  const auto first = Open();
  EXPECT_THAT([&] { Open(); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
}

}  // namespace
}  // namespace engine
