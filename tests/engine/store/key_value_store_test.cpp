/*
 * Checks that the store keeps its values through full disks, damaged files, kills and refused
 * writes, and that it stops instead of guessing when a file cannot be read. Most tests follow one
 * path: seed a database file, harm it or its folder, open the store, save, and then examine the
 * file from outside. A damaged file must end up beside the new one under a numbered name, byte for
 * byte. The tests of moves fork children that end at a chosen file call, and go through the calls
 * one by one until a run is no longer interrupted.
 */
#include "engine/store/key_value_store.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/ranges.h>

#include <chrono>
#include <thread>

#include "tests/engine/store/failing_reads.h"
#include "tests/engine/store/file_calls.h"
#include "tests/engine/store/store_test.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using namespace store_test;
using KeyValueStoreTest = StoreTest;

TEST_F(KeyValueStoreTest, KeepsExactlyWhatWasSaved) {
  // The length is given because the text contains a zero byte, at which a plain C string would
  // end: 23 characters, the zero and three bytes make 27.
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
  // Changed after the last save. The store goes without saving it, so -7 must come back and not 8.
  store->SetInt("count", 8);

  store.reset();
  store = Open();
  EXPECT_EQ(store->GetString(awkward), awkward);
  EXPECT_EQ(store->GetString("digits"), "12");
  // A text of digits is not turned into a number, so the caller's default is returned.
  EXPECT_EQ(store->GetInt("digits", 5), 5);
  EXPECT_EQ(store->GetInt("count"), -7);
  EXPECT_EQ(store->GetFloat("whole"), 3);
  EXPECT_FALSE(store->HasKey("gone"));
}

TEST_F(KeyValueStoreTest, ReadsATableSeededFromOutsideAndKeepsEveryKindOfValueItHolds) {
  // The value column has no type, so SQLite keeps each value in the kind it was inserted as.
  RunSql(
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); "
      "INSERT INTO prefs VALUES('a', 4), ('b', 'x'), ('c', NULL), ('d', x'00ff7b'), ('e', 2.5)");
  auto store = Open();
  EXPECT_EQ(store->GetInt("a"), 4);
  EXPECT_EQ(store->GetString("b"), "x");
  // A NULL counts as no value at all, so the key does not exist.
  EXPECT_FALSE(store->HasKey("c"));
  // Bytes are not handed out as text. Only GetValue shows them, with their zero byte intact.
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
  // A column of another name still holds what it held.
  const std::pair<std::function<void()>, bool> damages[] = {
      {[&] { WriteFile(file, std::string(5000, 'x')); }, false},
      {[&] { WriteFile(file, ReadFile(file)->substr(0, 5000)); }, false},
      {[&] { RunSql("ALTER TABLE prefs RENAME COLUMN value TO other"); }, true},
  };
  // The rounds build on each other: each damages the file that the round before has saved. The
  // copies are therefore numbered 1, 2 and 3, and the last round finds the level still readable in
  // the renamed column.
  int number = 0;
  for (const auto& [damage, keepsLevel] : damages) {
    damage();
    const auto damaged = ReadFile(file);
    const std::string aside = fmt::format("{}.damaged-{}", file, ++number);
    const auto store = Open();
    EXPECT_EQ(store->HasKey("level"), keepsLevel) << number;
    store->SetInt("level", 1);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(ReadFile(aside), damaged);
    EXPECT_THAT(log, HasSubstr(aside));
  }
}

TEST_F(KeyValueStoreTest, ASaveWritesOnlyWhatChanged) {
  {
    auto store = Open();
    store->SetString("kept", std::string(100'000, 'k'));
    store->SetString("progress", "first");
    store->SetInt("gone", 1);
    store->SetInt("wiped", 2);
    ASSERT_TRUE(store->Save());
  }
  // The file tells which rows each save writes.
  RunSql(
      "CREATE TABLE written(key); CREATE TRIGGER told AFTER INSERT ON prefs BEGIN INSERT INTO written VALUES(new.key); "
      "END");
  // Empties its table after reading it, so that each call tells only which rows the latest save
  // wrote.
  const auto written = [&] {
    std::vector<std::string> keys;
    const auto rows = Outside(file).Query("SELECT key FROM written");
    for (const auto& row : rows.value()) keys.push_back(std::get<std::string>(*row[0]));
    RunSql("DELETE FROM written");
    return keys;
  };

  auto store = Open();
  store->SetString("progress", "second");
  store->DeleteKey("gone");
  ASSERT_TRUE(store->Save());
  // The large value did not change and must not be written again. The deleted key is missing here
  // because the trigger tells of insertions only.
  EXPECT_THAT(written(), testing::ElementsAre("progress"));
  store.reset();
  store = Open();
  EXPECT_EQ(store->GetString("kept"), std::string(100'000, 'k'));
  EXPECT_EQ(store->GetString("progress"), "second");
  EXPECT_FALSE(store->HasKey("gone"));

  store->DeleteAll();
  // Set after DeleteAll but before the save, so it must survive the wiping that the same save
  // carries out.
  store->SetInt("fresh", 3);
  ASSERT_TRUE(store->Save());
  EXPECT_THAT(written(), testing::ElementsAre("fresh"));
  store.reset();
  store = Open();
  EXPECT_FALSE(store->HasKey("kept") || store->HasKey("wiped"));
  EXPECT_EQ(store->GetInt("fresh"), 3);
}

TEST_F(KeyValueStoreTest, AFileThatRefusesWritesIsMovedAsideAndWhatItHeldGoesOnInANewOne) {
  // The byte in SQLite's header that holds the version needed for writing. SQLite opens a file
  // with a value above 2 for reading only, so the contents stay readable but no save can reach
  // them.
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
  // The file is moved aside by the start already, before anything is saved.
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
  // The new file takes writes, so the second start has no reason to move anything.
  EXPECT_FALSE(std::filesystem::exists(file + ".damaged-2"));
}

TEST_F(KeyValueStoreTest, AFullDiskLeavesThePreviousSaveWholeAndTheNextSaveCatchesUp) {
  auto store = Open();
  store->SetString("progress", "old");
  ASSERT_TRUE(store->Save());

  rlimit normal;
  getrlimit(RLIMIT_FSIZE, &normal);
  // Only the soft limit is lowered. The hard one stays, or the process could not raise its limit
  // again afterwards.
  const rlimit full{32'000, normal.rlim_max};
  // Going past the limit raises this signal, which would end the process. Ignored, it lets the
  // write fail with an error that the store can handle.
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &full);
  store->SetString("progress", std::string(100'000, 'n'));
  const bool saved = store->Save();
  setrlimit(RLIMIT_FSIZE, &normal);

  EXPECT_FALSE(saved);
  EXPECT_THAT(log, HasSubstr("Could not save"));
  EXPECT_TRUE(store->HasUnsavedChanges());
  // The failed save must not have touched what the file held before.
  EXPECT_EQ(Stored("progress"), "old");
  store->SetInt("later", 1);
  // This save carries the earlier change too, since it was still waiting as unsaved.
  EXPECT_TRUE(store->Save());
  EXPECT_FALSE(store->HasUnsavedChanges());
  store.reset();
  EXPECT_EQ(Open()->GetString("progress"), std::string(100'000, 'n'));
}

TEST_F(KeyValueStoreTest, AFileThatRefusesWritesIsReplacedBeforePlayBegins) {
  const StoredValues values = GameLike(false);
  const std::string refusing = SeedRefusing(values);

  const auto store = Open();
  ExpectWritableFileHolding(values);
  EXPECT_TRUE(ReadFile(file + ".damaged-1") == refusing);
  // The start has written everything into the new file itself, so nothing is left for a later
  // save.
  EXPECT_FALSE(store->HasUnsavedChanges());
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2)
      << "only the new file and the old one aside";
}

TEST_F(KeyValueStoreTest, AStartKilledWhileReplacingAFileLeavesAStoreThatHoldsEverything) {
  const StoredValues values = GameLike(false);
  const std::string fresh = file + ".new";
  // What a kill leaves at each step: a new file cut short, a whole one of what the start carried, and the old file
  // already linked aside.
  const std::function<void()> leftovers[] = {
      [&] {
        WriteFile(fresh, "SQLite format 3");
        WriteFile(fresh + "-journal", std::string(600, 'j'));
      },
      [&] {
        // A store in another folder makes the whole new file, so that this folder holds nothing
        // but the leftovers being tested.
        support::TempFolder other;
        KeyValueStore store;
        store.Open(other.Path());
        for (const auto& [key, value] : values) store.SetValue(key, value);
        ASSERT_TRUE(store.Save());
        fs::copy_file(other / "prefs.db", fresh);
      },
      [&] {
        fs::copy_file(file, fresh);
        // A hard link is a second name for the same file, as a start leaves it when it has linked
        // the old file aside but not yet put the new one in its place.
        fs::create_hard_link(file, file + ".damaged-1");
      },
  };
  for (const auto& leave : leftovers) {
    for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove(entry);
    const std::string refusing = SeedRefusing(values);
    leave();

    auto store = Open();
    EXPECT_TRUE(store->GetValue(kProgress) == values.at(kProgress));
    ExpectWritableFileHolding(values);
    // Neither the leftover new file nor its journal may stay, whether it was cut short or whole.
    EXPECT_FALSE(fs::exists(fresh) || fs::exists(fresh + "-journal"));
    EXPECT_TRUE(ReadFile(file + ".damaged-1") == refusing);
    // The first store has to go before the second opens, because a second one on the same folder
    // is refused.
    store.reset();
    store = Open();
    EXPECT_TRUE(store->GetValue(kProgress) == values.at(kProgress));
  }
}

TEST_F(KeyValueStoreTest, AKillAtAnyMomentOfAStartThatReplacesAFileLeavesAStoreThatHoldsEverything) {
  const StoredValues values = GameLike(true);
  const std::string refusing = SeedRefusing(values);
  const auto started = std::chrono::steady_clock::now();
  // Timed once to learn how long a start with a replacement takes, so that the kills below can be
  // spread over it.
  Open();
  const auto oneStart = std::chrono::steady_clock::now() - started;
  constexpr int kMoments = 30;
  for (int moment = 0; moment < kMoments; ++moment) {
    SCOPED_TRACE(fmt::format("killed after {} of {}", moment, kMoments));
    for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove(entry);
    // The refusing bytes are written back, so that each round begins from the same file.
    WriteFile(file, refusing);
    const pid_t child = fork();
    if (child == 0) {
      KeyValueStore store;
      store.Open(folder.Path());
      // Leaves without running the destructors of the objects that the child inherited from the
      // test.
      _exit(0);
    }
    // Spreads the kills from the very beginning to almost twice the measured time. Moment 15 falls
    // at 2 * 15 / 30 = 1 start, and the later ones allow for a child that runs slower than the
    // measured start.
    std::this_thread::sleep_for(oneStart * 2 * moment / kMoments);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    const auto store = Open();
    EXPECT_TRUE(store->GetValue(kProgress) == values.at(kProgress));
    ExpectWritableFileHolding(values);
  }
}

TEST_F(KeyValueStoreTest, WhenNoNewFileCanBeMadeTheOldOneStaysInPlayUntilASaveCanReplaceIt) {
  StoredValues values = GameLike(false);
  values["large"] = std::string(100'000, 'n');
  const std::function<std::string()> starts[] = {
      [&] { return SeedRefusing(values); },
      [&] {
        // Its index is unreadable, so every value still reads, but only row by row.
        Seed(values);
        // Pages are numbered from 1 here, while WithGarbageOnPage counts from 0, hence the 1 taken
        // off below.
        const auto index = Outside(file).Query("SELECT pageno FROM dbstat WHERE name = 'sqlite_autoindex_prefs_1'");
        const std::string damaged = WithGarbageOnPage(*ReadFile(file), std::get<std::int64_t>(*index->at(0)[0]) - 1);
        WriteFile(file, damaged);
        return damaged;
      },
  };
  // Each holds writing back for as long as it lives.
  const std::function<std::shared_ptr<void>()> blockers[] = {
      [] { return std::make_shared<DiskFull>(); },
      [&] { return std::make_shared<WritesRefused>(folder.Path()); },
  };
  for (const auto& start : starts) {
    for (const auto& block : blockers) {
      for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove(entry);
      const std::string old = start();
      // A shared_ptr to void still destroys the object by its real type, so resetting it lifts the
      // block whichever kind it is.
      std::shared_ptr<void> blocked = block();
      const auto store = Open();
      for (const auto& [key, value] : values) EXPECT_TRUE(store->GetValue(key) == value) << key;
      // Nothing has been set yet, but the values still wait to be written to a file that takes
      // them.
      EXPECT_TRUE(store->HasUnsavedChanges());
      EXPECT_FALSE(store->Save());
      store->SetInt("later", 1);
      // A second failed attempt, now with a change of its own, must not lose or move anything
      // either.
      EXPECT_FALSE(store->Save());
      EXPECT_TRUE(store->HasUnsavedChanges());
      blocked.reset();
      EXPECT_TRUE(ReadFile(file) == old) << "the old file stays as it was";
      EXPECT_FALSE(fs::exists(file + ".damaged-1"));
      EXPECT_THAT(log, HasSubstr("Could not save"));

      // With the block gone, an ordinary save makes the replacement that the start could not.
      EXPECT_TRUE(store->Save());
      EXPECT_FALSE(store->HasUnsavedChanges());
      StoredValues now = values;
      now["later"] = std::int64_t{1};
      ExpectWritableFileHolding(now);
      EXPECT_TRUE(ReadFile(file + ".damaged-1") == old);
    }
  }
}

/// The page, counting from 0, that holds the root of the named table or index.
size_t RootPage(const std::string& file, const char* name) {
  const auto rows = Outside(file).Query("SELECT rootpage FROM sqlite_master WHERE name = ?", {std::string(name)});
  // SQLite numbers its pages from 1, so its page 1 lies at byte 0.
  return static_cast<size_t>(std::get<std::int64_t>(*rows->at(0)[0]) - 1);
}

std::string Page(const std::string& bytes, size_t page) { return bytes.substr(page * kPageSize, kPageSize); }

TEST_F(KeyValueStoreTest, AKeyIndexThatLostAWriteIsDamageAndTheStoreIsWrittenAnew) {
  // One save's write of the index page did not reach the disk: the table holds the new row, the index the old one.
  StoredValues values = GameLike(false);
  values[kProgress] = std::string("a short progress");
  Seed(values);
  // The file after the first save is kept, because its index page is put back into the later file
  // below.
  const std::string before = *ReadFile(file);
  values[kProgress] = std::string("the progress one save later");
  Seed(values);
  std::string behind = *ReadFile(file);
  const size_t index = RootPage(file, "sqlite_autoindex_prefs_1");
  // Only the index page goes back in time. The table already holds the longer progress, so the two
  // no longer agree about that row.
  behind.replace(index * kPageSize, kPageSize, Page(before, index));
  WriteFile(file, behind);
  // The quick check does not compare an index with its table, so it finds this file in order. The
  // damage shows only in a check that does compare them.
  ASSERT_TRUE(Outside(file).Query("PRAGMA quick_check") == std::vector<Outside::Row>{Outside::Row{StoredValue("ok")}});

  const auto store = Open();
  EXPECT_TRUE(store->GetValue(kProgress) == values.at(kProgress));
  ExpectWritableFileHolding(values);
  EXPECT_TRUE(ReadFile(file + ".damaged-1") == behind);
  EXPECT_THAT(log, HasSubstr("missing from index"));
  store->SetString(kProgress, "and on");
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(Stored(kProgress), "and on");
}

TEST_F(KeyValueStoreTest, ASaveThatMeetsDamageWritesTheStoreAnewFromWhatTheGameHolds) {
  StoredValues values = GameLike(false);
  Seed(values);
  // The store has read everything before the damage, so a save can write a whole new file from
  // memory.
  auto store = Open();
  // Damaged while the game runs: the table's page no longer reads.
  const std::string damaged = WithGarbageOnPage(*ReadFile(file), RootPage(file, "prefs"));
  WriteFile(file, damaged);

  store->SetInt("GoldGiftChance", 4);
  {
    // While the folder refuses writes no new file can be made. The save must fail and leave the
    // damaged file where it is.
    WritesRefused refused(folder.Path());
    EXPECT_FALSE(store->Save());
  }
  EXPECT_THAT(log, HasSubstr("no new file can be written"));
  EXPECT_TRUE(ReadFile(file) == damaged);
  EXPECT_FALSE(fs::exists(file + ".damaged-1"));
  // Throws away the lines so far, so that those of the next save can be counted alone.
  TakeLines();

  EXPECT_TRUE(store->Save());
  values["GoldGiftChance"] = std::int64_t{4};
  ExpectWritableFileHolding(values);
  EXPECT_TRUE(ReadFile(file + ".damaged-1") == damaged);
  EXPECT_EQ(TakeLines().size(), 1u);
  // A further save shows that the store now works on the new file and not on the one moved aside.
  store->SetInt("GoldGiftChance", 5);
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(Stored("GoldGiftChance"), "5");
}

TEST_F(KeyValueStoreTest, ASaveKeepsEveryValueWhateverBecameOfTheFileSinceTheLastSave) {
  const StoredValues values = GameLike(false);
  std::string seeded, another;
  struct Case {
    const char* what;
    std::function<void()> change;
    bool keptAside;
  };
  // In each case the values in memory win. Only the file that refuses writes is kept aside; the
  // other changes leave no numbered copy.
  const Case cases[] = {
      {"its header set to refuse writes",
       [&] {
         std::string refusing = *ReadFile(file);
         refusing[kWriteVersionByte] = 3;
         WriteFile(file, refusing);
       },
       true},
      {"removed", [&] { fs::remove(file); }, false},
      {"emptied in place", [&] { WriteFile(file, ""); }, false},
      {"replaced by an empty file",
       [&] {
         // The rename puts a different file under the store's name, while the case before empties
         // the same file in place.
         WriteFile(file + ".empty", "");
         fs::rename(file + ".empty", file);
       },
       false},
      // In place, so that the file keeps its device and inode, and even its size.
      {"overwritten by an earlier save of its own", [&] { WriteFile(file, seeded); }, false},
      {"overwritten by another player's save", [&] { WriteFile(file, another); }, false},
      {"changed by another program",
       [&] { RunSql("REPLACE INTO prefs(key, value) VALUES ('GoldGiftChance', 9), ('theirs', 1)"); }, false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove(entry);
    // Another player's store is made first and only its bytes are kept. It has the same keys with
    // two different values, so mixing the two would show.
    StoredValues theirs = values;
    theirs["__KV_deviceId"] = std::string("another device");
    theirs["OfferedLootBoxes"] = std::string("[3, 3]");
    Seed(theirs);
    another = *ReadFile(file);
    fs::remove(file);
    Seed(values);
    seeded = *ReadFile(file);
    auto store = Open();
    // Saves once beyond the seeded state, so that writing the seeded bytes back really is a return
    // to an earlier save.
    store->SetInt("GoldGiftChance", 4);
    ASSERT_TRUE(store->Save());
    const std::string before = *ReadFile(file);
    each.change();

    store->SetString(kProgress, "the progress one save later");
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasUnsavedChanges());
    store.reset();
    StoredValues now = values;
    now["GoldGiftChance"] = std::int64_t{4};
    now[kProgress] = std::string("the progress one save later");
    store = Open();
    // The chance must be 4 in every case, also after another program has written 9.
    for (const auto& [key, value] : now) EXPECT_TRUE(store->GetValue(key) == value) << key;
    ExpectWritableFileHolding(now);
    EXPECT_EQ(fs::exists(file + ".damaged-1"), each.keptAside);
  }
}

TEST_F(KeyValueStoreTest, AStoreThatCannotBeReadForAnotherReasonThanDamageStopsTheStartAndStaysAsItWas) {
  Seed(GameLike(true));
  const std::string sound = *ReadFile(file);
  // Damage is written anew: none of these is damage.
  const std::function<std::shared_ptr<void>()> troubles[] = {
      [&] {
        // Another program holds the file, and does not let go in time.
        sqlite3* holder = nullptr;
        sqlite3_open(file.c_str(), &holder);
        // An exclusive transaction keeps other connections even from reading. Closing the holder
        // at the end of the round rolls it back and lets the file go.
        EXPECT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        return std::shared_ptr<void>(holder, [](void* held) { sqlite3_close(static_cast<sqlite3*>(held)); });
      },
      [] {
        // Too little memory to read the file.
        sqlite3_hard_heap_limit64(200'000);
        // A shared_ptr runs its deleter even when it holds null, which makes it lift the limit at
        // the end of the scope.
        return std::shared_ptr<void>(nullptr, [](void*) { sqlite3_hard_heap_limit64(0); });
      },
  };
  for (const auto& trouble : troubles) {
    {
      const std::shared_ptr<void> held = trouble();
      EXPECT_THAT([&] { Open(); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr("Nothing was changed")));
    }
    EXPECT_TRUE(ReadFile(file) == sound);
    // The store alone is in the folder: no new file was begun and nothing was moved aside.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
    EXPECT_TRUE(Open()->GetValue(kProgress) == GameLike(true).at(kProgress));
  }
}

TEST_F(KeyValueStoreTest, ASoundStoreOfManySmallKeysIsNeverSetAside) {
  // How long they take to open is measured by rampart-bench.
  for (const int keys : {1'000, 50'000}) {
    SCOPED_TRACE(fmt::format("{} keys", keys));
    fs::remove(file);
    StoredValues values;
    for (int key = 0; key < keys; ++key) values.emplace(fmt::format("k{}", key), std::int64_t{key});
    Seed(values);
    TakeLines();
    // Started again and again, as a player does.
    for (int start = 0; start < 3; ++start) {
      const auto store = Open();
      // Counts the wrong values instead of expecting each one, so that a failure gives one number
      // and not up to 50,000 messages.
      const auto missing = std::ranges::count_if(
          values, [&](const auto& each) { return store->GetValue(each.first) != std::optional(each.second); });
      EXPECT_EQ(missing, 0);
      EXPECT_FALSE(store->HasUnsavedChanges());
    }
    // Three starts on a sound store must not log a single line.
    EXPECT_THAT(TakeLines(), testing::IsEmpty());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
  }
}

TEST_F(KeyValueStoreTest, AnythingButAFileWhereTheStoreIsOpenedStopsTheStartAtOnceWithOneLineAndChangesNothing) {
  struct Case {
    const char* what;
    const char* ending;
    bool pipe;  ///< or a folder
  };
  const Case cases[] = {
      {"a named pipe at the store", "", true},
      {"a named pipe at its journal", "-journal", true},
      {"a folder at its log of saves", "-wal", false},
      {"a named pipe at the index of its log", "-shm", true},
      {"a named pipe at its last good copy", ".last-good", true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    // One of the cases leaves a folder behind, so everything is removed with what it contains.
    for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove_all(entry);
    Seed(GameLike(false));
    // With an empty ending this is the store itself, whose seeded file is then removed to make way
    // for the pipe.
    const std::string odd = file + each.ending;
    fs::remove(odd);
    if (each.pipe) {
      ASSERT_EQ(mkfifo(odd.c_str(), 0600), 0);
    } else {
      fs::create_directory(odd);
    }
    std::map<std::string, std::optional<std::string>> before;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
      // Only regular files are read. Reading a pipe that has no writer would block the test, so
      // for the others the name alone is compared.
      before[entry.path()] = entry.is_regular_file() ? ReadFile(entry.path()) : std::nullopt;
    }

    // Opening a named pipe for reading waits until somebody writes to it. A start that opened one
    // without looking would hang, hence the time limit.
    EXPECT_TRUE(TrueWithin(kPromptly, [&] {
      try {
        Open();
      } catch (const std::runtime_error& error) {
        const std::string line = error.what();
        // The message must name the very path that is in the way, say that nothing was changed,
        // and fit on one line.
        return line.starts_with(fmt::format("cannot read the save ({}", odd)) &&
               line.find("Nothing was changed; ") != line.npos && line.find('\n') == line.npos;
      }
      return false;
    }));
    std::map<std::string, std::optional<std::string>> after;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
      after[entry.path()] = entry.is_regular_file() ? ReadFile(entry.path()) : std::nullopt;
    }
    EXPECT_TRUE(after == before) << "the start changed nothing on disk";
  }
}

TEST_F(KeyValueStoreTest, APageThatTheDiskCannotReadStopsTheStartAndLeavesTheStoreAsItWas) {
  const StoredValues values = GameLike(false);
  Seed(values);
  const std::string sound = *ReadFile(file);
  const size_t table = RootPage(file, "prefs");
  const size_t index = RootPage(file, "sqlite_autoindex_prefs_1");
  struct Case {
    const char* what;
    std::optional<size_t> garbage;
    size_t unreadable;
  };
  // The check meets the unreadable page, or the rescue of a damaged file does.
  const Case cases[] = {
      {"the table", std::nullopt, table},
      {"the index", std::nullopt, index},
      {"the index of a file whose table is damaged", table, index},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    const std::string before = each.garbage ? WithGarbageOnPage(sound, *each.garbage) : sound;
    WriteFile(file, before);
    {
      // Made before the store opens, since a connection picks its VFS when it is opened. The range
      // covers exactly one page, so that reads of the neighbouring pages still succeed.
      const FailingReads failing(file, each.unreadable * kPageSize, (each.unreadable + 1) * kPageSize);
      EXPECT_THAT([&] { Open(); }, testing::ThrowsMessage<std::runtime_error>(
                                       AllOf(HasSubstr("Nothing was changed"), HasSubstr("check the disk"))));
    }
    // Compared after the failing reads have ended, and with the garbage still in place where the
    // case put some.
    EXPECT_TRUE(ReadFile(file) == before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
  }
  // With the sound bytes and a disk that reads again, the same store opens as if nothing had
  // happened.
  WriteFile(file, sound);
  EXPECT_TRUE(Open()->GetValue(kProgress) == values.at(kProgress));
}

/// Leaves the file as a save that was killed midway leaves it: its journal is hot, and some of the new pages are
/// already in the file.
void KillMidwayThroughASave(const std::string& file) {
  const pid_t child = fork();
  if (child == 0) {
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    // A small cache spills the changed pages into the file before the end.
    sqlite3_exec(database, "PRAGMA cache_size = 2; BEGIN; UPDATE prefs SET value = randomblob(300000)", nullptr,
                 nullptr, nullptr);
    // Neither commits nor closes the database. A close would roll the change back and remove the
    // journal that the tests need.
    _exit(0);
  }
  waitpid(child, nullptr, 0);
}

/// Leaves the store's last save in a log beside it, as SQLite's other way of saving does.
void SaveIntoALog(const std::string& file, const StoredValues& values) {
  sqlite3* database = nullptr;
  sqlite3_open(file.c_str(), &database);
  sqlite3_exec(database, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  // Closing the last connection would normally copy the log into the database and delete it.
  // Switched off, it leaves the rows in the log only.
  sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v2(database, "REPLACE INTO prefs(key, value) VALUES (?, ?)", -1, &put, nullptr);
  for (const auto& [key, value] : values) {
    sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // Takes texts only: std::get throws if the value is of another kind.
    sqlite3_bind_text(put, 2, std::get<std::string>(value).c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(put), SQLITE_DONE);
    sqlite3_reset(put);
  }
  sqlite3_finalize(put);
  sqlite3_close(database);
  // Its index of the log goes with the last connection, as after a restart.
  fs::remove(file + "-shm");
}

TEST_F(KeyValueStoreTest, AnUnfinishedSaveThatCannotBeFinishedInPlaceIsReadFromACopyAndFinishedOnceWritable) {
  const StoredValues values = GameLike(false);
  StoredValues logged = values;
  logged[kProgress] = std::string("the progress in the log");
  struct Case {
    const char* what;
    std::function<void()> leave;
    std::function<std::string()> refused;  ///< what cannot be written
    const StoredValues& reads;
  };
  // A hot journal means that the save never finished, so the values from before it must be read.
  // The log holds a finished save, so its newer progress counts.
  const Case cases[] = {
      {"a hot journal in a read-only folder", [&] { KillMidwayThroughASave(file); }, [&] { return folder.Path(); },
       values},
      {"a hot journal beside a read-only file", [&] { KillMidwayThroughASave(file); }, [&] { return file; }, values},
      {"a log of saves in a read-only folder",
       [&] {
         SaveIntoALog(file, {{kProgress, logged.at(kProgress)}});
       },
       [&] { return folder.Path(); }, logged},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove(entry);
    Seed(values);
    each.leave();
    std::map<std::string, std::string> before;
    for (const auto& entry : fs::directory_iterator(folder.Path())) before[entry.path()] = *ReadFile(entry.path());
    // Makes sure that a journal or a log really lies beside the store. Without one the case would
    // test nothing.
    ASSERT_GT(before.size(), 1u);

    // Held by a pointer so that the refusal can be lifted in the middle of the round.
    auto refused = std::make_unique<WritesRefused>(each.refused());
    auto store = Open();
    for (const auto& [key, value] : each.reads) EXPECT_TRUE(store->GetValue(key) == value) << key;
    std::map<std::string, std::string> after;
    for (const auto& entry : fs::directory_iterator(folder.Path())) after[entry.path()] = *ReadFile(entry.path());
    // Reading must happen from a copy elsewhere, since finishing the save in place would change
    // the file or remove its journal.
    EXPECT_TRUE(after == before) << "the start changed nothing on disk";
    store->SetInt("later", 1);
    // The value stays in memory and is written by the save that follows once writing is possible.
    EXPECT_FALSE(store->Save());

    refused.reset();
    EXPECT_TRUE(store->Save());
    store.reset();
    StoredValues now = each.reads;
    now["later"] = std::int64_t{1};
    store = Open();
    for (const auto& [key, value] : now) EXPECT_TRUE(store->GetValue(key) == value) << key;
    EXPECT_FALSE(fs::exists(file + "-journal"));
    EXPECT_FALSE(fs::exists(file + ".damaged-1"));
  }
}

/// The names under which the folder keeps copies of a damaged store, with what lies beside each.
std::vector<std::string> KeptAside(const std::string& folder) {
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with("prefs.db.damaged-")) kept.push_back(entry.path().filename());
  }
  // A folder lists its entries in no certain order, and the tests compare whole lists.
  std::ranges::sort(kept);
  return kept;
}

/// The name of the first copy kept aside, or of what lies beside it.
bool IsTheFirstCopy(const std::string& name) {
  // The closing dash keeps other numbers out: prefs.db.damaged-1-journal matches,
  // prefs.db.damaged-10 does not.
  return name == "prefs.db.damaged-1" || name.starts_with("prefs.db.damaged-1-");
}

/// Moves a store aside in each of the ways there are, with the calls of the move counted.
class StoreMoveTest : public StoreTest {
 protected:
  struct Move {
    const char* what;
    /// Leaves the store to move in the folder, and gives the values it holds.
    std::function<StoredValues()> leave;
    /// Runs up to the move, counts its calls from there and makes it.
    std::function<std::unique_ptr<KeyValueStore>(const std::function<void()>& count)> run;
  };

  void Empty() {
    for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove(entry);
  }

  // The first two moves are made by the start itself. In the third the start can only read, so the
  // save afterwards makes the move.
  const std::vector<Move> moves = {
      {"a file that refuses writes", [this] { return SeedRefusing(GameLike(false)), GameLike(false); }, ByTheStart()},
      {"a damaged index",
       [this] {
         Seed(GameLike(false));
         WriteFile(file, WithGarbageOnPage(*ReadFile(file), RootPage(file, "sqlite_autoindex_prefs_1")));
         return GameLike(false);
       },
       ByTheStart()},
      {"a damaged index beside a save cut short, moved once the folder can be written",
       [this] {
         Seed(GameLike(false));
         // Looked up before the save is cut short, because opening the file for the query
         // afterwards would play its journal back and undo the very state wanted here.
         const size_t index = RootPage(file, "sqlite_autoindex_prefs_1");
         KillMidwayThroughASave(file);
         WriteFile(file, WithGarbageOnPage(*ReadFile(file), index));
         return GameLike(false);
       },
       [this](const std::function<void()>& count) {
         // The store opens while the folder refuses writes, and counting begins only after that is
         // lifted, so that the calls counted are those of the save.
         auto refused = std::make_unique<WritesRefused>(folder.Path());
         auto store = Open();
         refused.reset();
         count();
         store->Save();
         return store;
       }},
  };

  std::function<std::unique_ptr<KeyValueStore>(const std::function<void()>&)> ByTheStart() {
    return [this](const std::function<void()>& count) {
      count();
      return Open();
    };
  }
};

TEST_F(StoreMoveTest, AKillAtAnyCallOfAMoveLeavesAStoreThatHoldsEverythingAndOneCopyAside) {
  // What a kill leaves between the new file's last write and its rename, and so each call of the start that finishes
  // the move.
  std::vector<Move> all = moves;
  all.push_back({"a whole new file that a killed start left beside a file that refuses writes",
                 [this] {
                   SeedRefusing(GameLike(false));
                   const support::TempFolder other;
                   KeyValueStore store;
                   store.Open(other.Path());
                   for (const auto& [key, value] : GameLike(false)) store.SetValue(key, value);
                   store.Save();
                   fs::copy_file(other / "prefs.db", file + ".new");
                   return GameLike(false);
                 },
                 ByTheStart()});
  for (const Move& move : all) {
    // Has no fixed end, since the number of calls differs from move to move. The loop goes on
    // until a run finishes without reaching the call at which it should end.
    for (int call = 1;; ++call) {
      SCOPED_TRACE(fmt::format("{}, killed at call {}", move.what, call));
      Empty();
      const StoredValues values = move.leave();
      // Killed twice at the same call, as when the game is started and stopped again and again.
      std::optional<bool> ended;
      for (int kill = 0; kill < 2; ++kill) {
        const pid_t child = fork();
        if (child == 0) {
          // The child has its own copy of the counters after the fork, so the parent's later calls
          // are neither counted nor ended.
          move.run([&] { FileCalls::FailAt(call, 0); });
          _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        // Only the first kill decides whether the call was reached. The second start may find part
        // of the work done and need fewer calls.
        if (!ended) ended = WEXITSTATUS(status) == FileCalls::kEndedStatus;
      }
      const auto store = Open();
      for (const auto& [key, value] : values) EXPECT_TRUE(store->GetValue(key) == value) << key;
      ExpectWritableFileHolding(values);
      EXPECT_FALSE(fs::exists(file + ".new"));
      const auto kept = KeptAside(folder.Path());
      // Two interrupted starts and the final one must agree on one number: exactly one first copy,
      // and otherwise only files that belong to it.
      EXPECT_TRUE(std::ranges::count(kept, "prefs.db.damaged-1") == 1 && std::ranges::all_of(kept, IsTheFirstCopy))
          << fmt::format("{}", fmt::join(kept, ", "));
      // Placed after the checks, so that the run which was not interrupted is checked as well.
      if (!*ended) break;
    }
  }
}

TEST_F(StoreMoveTest, AMoveThatFailsAtAnyCallLeavesTheOldFileInPlayWithNoPartialCopyAndASaveMovesItLater) {
  for (const bool links : {true, false}) {
    for (const Move& move : moves) {
      for (int call = 1;; ++call) {
        SCOPED_TRACE(fmt::format("{}, {}, failing at call {}", move.what, links ? "with links" : "no links", call));
        Empty();
        const StoredValues values = move.leave();
        const std::string old = *ReadFile(file);
        // The links are refused from before the move, so that each failure is also tried on the
        // path that has to copy the old file instead.
        FileCalls::RefuseLinks(!links);
        const auto store = move.run([&] { FileCalls::FailAt(call, EIO); });
        // Tells whether the chosen call was made at all. If not, this round was a move without a
        // failure, and the last one for this case.
        const bool reached = FileCalls::Counted() >= call;
        FileCalls::Reset();
        for (const auto& [key, value] : values) EXPECT_TRUE(store->GetValue(key) == value) << key;
        EXPECT_FALSE(fs::exists(file + ".new"));
        const auto kept = KeptAside(folder.Path());
        EXPECT_TRUE(std::ranges::all_of(kept, IsTheFirstCopy)) << fmt::format("{}", fmt::join(kept, ", "));
        // A failed call may end in two ways: the store finds another way and is done, or it keeps
        // the change as unsaved. In the second case the old file must be untouched, any copy aside
        // must be complete, and the next save must make the move.
        if (store->HasUnsavedChanges()) {
          EXPECT_TRUE(ReadFile(file) == old) << "the old file stays in play";
          EXPECT_TRUE(kept.empty() || ReadFile(folder / "prefs.db.damaged-1") == old) << "no partial copy";
          EXPECT_TRUE(store->Save());
        }
        ExpectWritableFileHolding(values);
        // Either way the old bytes end up under the first number, with no second copy for the
        // second attempt.
        EXPECT_TRUE(ReadFile(folder / "prefs.db.damaged-1") == old);
        if (!reached) break;
      }
    }
  }
}

TEST_F(StoreMoveTest, AMoveKeepsOneCopyOfADamagedFileUnderANameThatIsFreeUnderEveryEnding) {
  struct Case {
    const char* what;
    std::function<void()> leave;
    std::vector<std::string> kept;
  };
  // A number counts as taken as long as anything bears it, even a lone journal, so the first case
  // goes on to 2. In the others a link or an equal copy already stands under 2, and it is used
  // again instead of making a 3.
  const Case cases[] = {
      {"what lay beside an earlier copy that has gone since",
       [&] { WriteFile(file + ".damaged-1-journal", "a journal of a file that is gone"); },
       {"prefs.db.damaged-1-journal", "prefs.db.damaged-2"}},
      {"the link of a start that was stopped before the new file took the name",
       [&] {
         WriteFile(file + ".damaged-1", "an older damaged file");
         // The link and the store are one file under two names, unlike the older damaged file,
         // which has other contents and must stay as it is.
         fs::create_hard_link(file, file + ".damaged-2");
       },
       {"prefs.db.damaged-1", "prefs.db.damaged-2"}},
      {"the copy of such a start, on a disk without links",
       [&] { fs::copy_file(file, file + ".damaged-2"); },
       {"prefs.db.damaged-2"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    Empty();
    const std::string refusing = SeedRefusing(GameLike(false));
    each.leave();
    Open();
    ExpectWritableFileHolding(GameLike(false));
    EXPECT_TRUE(ReadFile(file + ".damaged-2") == refusing);
    EXPECT_EQ(KeptAside(folder.Path()), each.kept);
  }
}

TEST_F(KeyValueStoreTest, AKillAfterASaveInPlayMadeItsNewFileWholeLosesNothingOfWhatItSaved) {
  const StoredValues values = GameLike(false);
  struct Damage {
    const char* what;
    std::function<void()> damage;
  };
  const Damage damages[] = {
      {"the table's page", [&] { WriteFile(file, WithGarbageOnPage(*ReadFile(file), RootPage(file, "prefs"))); }},
      {"a header that refuses writes",
       [&] {
         std::string refusing = *ReadFile(file);
         refusing[kWriteVersionByte] = 3;
         WriteFile(file, refusing);
       }},
  };
  // The calls between the new file's last write and its taking the store's name: the old file's link aside, and the
  // rename.
  for (const char* call : {"link", "rename"}) {
    for (const Damage& each : damages) {
      SCOPED_TRACE(fmt::format("{}, killed at the {}", each.what, call));
      for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove(entry);
      Seed(values);
      const pid_t child = fork();
      if (child == 0) {
        const auto store = Open();
        each.damage();
        store->SetInt("GoldGiftChance", 4);
        // Set after the start and the damage, so that the first such call of the save is meant and
        // not one made earlier.
        FileCalls::FailAt(1, 0, call);
        store->Save();
        // Reached only if the save never made the call. The status is then 0, and the check on it
        // below fails.
        _exit(0);
      }
      int status = 0;
      waitpid(child, &status, 0);
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), FileCalls::kEndedStatus);

      StoredValues now = values;
      // The save was killed before it could report success, but its new file was already whole, so
      // the next start must find the new value.
      now["GoldGiftChance"] = std::int64_t{4};
      const auto store = Open();
      for (const auto& [key, value] : now) EXPECT_TRUE(store->GetValue(key) == value) << key;
      ExpectWritableFileHolding(now);
      EXPECT_FALSE(fs::exists(file + ".new"));
      EXPECT_EQ(KeptAside(folder.Path()), std::vector<std::string>{"prefs.db.damaged-1"});
    }
  }
}

TEST_F(KeyValueStoreTest, TheLineOfADamagedSaveNamesTwelveKeysEachCutWholeAndPrintable) {
  // A key whose 48th byte falls inside a letter of three bytes, and one that would send the cursor back.
  const std::string longKey = std::string(46, 'a') + "\xe6\x96\xb0" + "the rest";
  StoredValues values = {{longKey, std::int64_t{1}}, {"back\rover", std::int64_t{2}}};
  // With the two keys above this makes 15. In order, the line names the long one, the one with the
  // carriage return and key 00 to key 09, which are twelve, and 3 more remain.
  for (int key = 0; key < 13; ++key) values.emplace(fmt::format("key {:02}", key), std::int64_t{key});
  Seed(values);
  WriteFile(file, WithGarbageOnPage(*ReadFile(file), RootPage(file, "sqlite_autoindex_prefs_1")));

  const auto store = Open();
  for (const auto& [key, value] : values) EXPECT_TRUE(store->GetValue(key) == value) << key;
  const auto lines = TakeLines();
  const auto line =
      std::ranges::find_if(lines, [](const std::string& each) { return each.find("Carried") != each.npos; });
  ASSERT_NE(line, lines.end());
  EXPECT_THAT(*line, HasSubstr(std::string(46, 'a') + "..., "));
  // A carriage return would send the cursor to the start of the line and let the rest overwrite
  // it, so a question mark stands in its place.
  EXPECT_THAT(*line, HasSubstr("back?over"));
  EXPECT_THAT(*line, HasSubstr("key 09 and 3 more; could not be read: none."));
  EXPECT_EQ(line->find('\r'), std::string::npos);
  EXPECT_EQ(line->find("\xe6"), std::string::npos) << "no letter is cut in two";
}

TEST_F(KeyValueStoreTest, RefusesASecondGameOnTheSameFolder) {
  // Kept in a variable so that it is still open when the second one tries. A store that is gone
  // would not stand in the way.
  const auto first = Open();
  EXPECT_THAT([&] { Open(); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
}

}  // namespace
}  // namespace engine
