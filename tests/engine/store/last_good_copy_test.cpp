#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "engine/store/key_value_store.h"
#include "engine/store/stored_column.h"
#include "tests/engine/store/file_calls.h"
#include "tests/engine/store/store_test.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using namespace store_test;

constexpr const char* kGrant = "SpinPrize";

class LastGoodCopyTest : public StoreTest {
 protected:
  std::unique_ptr<KeyValueStore> OpenTied() {
    auto store = std::make_unique<KeyValueStore>();
    store->Tie(kProgress, {kGrant});
    store->Open(folder.Path());
    return store;
  }

  /// Saves the values, and keeps them as the last good copy as a sound start of the game does.
  void KeepAsLastGood(const StoredValues& values) {
    Seed(values);
    OpenTied()->KeepLastGood();
    ASSERT_TRUE(fs::exists(copy));
  }

  /// Expects the store to hold exactly these values.
  static void ExpectHolding(KeyValueStore& store, const StoredValues& values) {
    for (const auto& [key, value] : values) EXPECT_EQ(store.GetValue(key), value) << key;
  }

  /// The file as it stands, with one bit of the byte at `at` flipped.
  std::string Flipped(size_t at, int bit = 0) {
    std::string bytes = *ReadFile(file);
    bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit));
    return bytes;
  }

  /// The page, counting from 0, that the query on the store's own file names.
  size_t PageOf(const char* query) {
    const auto rows = Outside(file).Query(query);
    return static_cast<size_t>(std::get<std::int64_t>(*rows.value().at(0).at(0))) - 1;
  }
  size_t TablePage() { return PageOf("SELECT rootpage FROM sqlite_master WHERE name = 'prefs'"); }

  /// The bytes with one bit flipped at the first place that holds `at`, or past it by `offset`.
  static std::string FlippedAt(std::string bytes, std::string_view at, size_t offset, int bit) {
    const size_t place = bytes.find(at);
    EXPECT_NE(place, std::string::npos);
    bytes.at(place + offset) ^= static_cast<char>(1 << bit);
    return bytes;
  }

  /// The files in the folder whose names hold this.
  std::vector<std::string> FilesNamed(std::string_view part) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
      if (entry.path().filename().string().find(part) != std::string::npos) found.push_back(entry.path());
    }
    return found;
  }

  /// Values shaped like the game's, with a grant, saved and kept as the last good copy; `keptCopy` and `keptSave`
  /// hold the bytes of the copy and of the save.
  StoredValues KeepGameLike() {
    StoredValues values = GameLike(false);
    values.emplace(kGrant, std::string("gems:50"));
    KeepAsLastGood(values);
    keptCopy = *ReadFile(copy);
    keptSave = *ReadFile(file);
    return values;
  }

  const std::string copy = file + ".last-good";
  std::string keptCopy, keptSave;
};

TEST_F(LastGoodCopyTest, WhateverTheSaveSuffersTheStartGivesWhatTheLastGoodCopyHolds) {
  const StoredValues values = KeepGameLike();
  // What SQLite cannot read past: the header's magic, page size and text encoding, the table's root page, the
  // schema, the whole file, or no file at all.
  const std::pair<const char*, std::function<void()>> damages[] = {
      {"magic", [&] { WriteFile(file, Flipped(3)); }},
      {"page size", [&] { WriteFile(file, Flipped(16, 5)); }},
      {"text encoding", [&] { WriteFile(file, Flipped(59, 1)); }},
      {"table root",
       [&] {
         WriteFile(file,
                   WithGarbageOnPage(keptSave, PageOf("SELECT rootpage FROM sqlite_master WHERE name = 'prefs'")));
       }},
      {"schema", [&] { WriteFile(file, WithGarbageOnPage(keptSave, 0)); }},
      {"emptied", [&] { WriteFile(file, ""); }},
      {"deleted", [&] { fs::remove(file); }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    WriteFile(file, keptSave);
    damage();
    TakeLines();
    {
      const auto store = OpenTied();
      ExpectHolding(*store, values);
      store->KeepLastGood();
    }
    EXPECT_THAT(TakeLines(), testing::Contains(HasSubstr(copy)));
    EXPECT_TRUE(ReadFile(copy) == keptCopy) << "a start that met damage replaced the copy";
    // What was taken from the copy went on in the file.
    fs::remove(copy);
    ExpectHolding(*OpenTied(), values);
    WriteFile(copy, keptCopy);
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
      if (entry.path().string().find(".damaged-") != std::string::npos) fs::remove(entry);
    }
  }
}

TEST_F(LastGoodCopyTest, ASaveCutInsideItsTablePageTellsNoKeyAbsent) {
  // A progress that runs over into pages of its own, and small values: the table's one page holds every row.
  StoredValues values = {{kProgress, std::string(9000, 'p')}, {kGrant, std::string("gems:50")}};
  for (int small = 0; small < 6; ++small) values.emplace(fmt::format("small {}", small), std::int64_t{small});
  KeepAsLastGood(values);
  const std::string good = *ReadFile(copy);
  const std::string sound = *ReadFile(file);
  const size_t table = TablePage();
  ASSERT_TRUE(Outside(file).Query("SELECT 1 FROM dbstat WHERE name = 'prefs' AND pagetype = 'leaf'")->size() == 1);
  // What SQLite reads of a page cut short, filled out with zeros, passes for a page with nothing on it.
  for (const size_t kept : {1, 2, 4, 39}) {
    SCOPED_TRACE(fmt::format("cut {} bytes into the table's page", kept));
    WriteFile(file, sound.substr(0, table * kPageSize + kept));
    {
      const auto store = OpenTied();
      ExpectHolding(*store, values);
      store->KeepLastGood();
    }
    EXPECT_TRUE(ReadFile(copy) == good) << "a start that met damage replaced the copy";
    for (const std::string& aside : FilesNamed(".damaged-")) fs::remove(aside);
  }
}

TEST_F(LastGoodCopyTest, AValueThatStillReadsButIsNotAsItWasWrittenIsDamageInTheSaveAndInTheCopyAlike) {
  const StoredValues values = KeepGameLike();
  // Bits that leave the file sound to SQLite: "WaveLevel" made "WaveNevel" in the progress, and 2.5 made 2.75.
  struct Flip {
    const char* what;
    std::string at;
    size_t offset;
    int bit;
    const char* key;
  };
  const Flip flips[] = {
      {"a letter of the progress", "WaveLevel", 4, 1, kProgress},
      {"a real number", std::string("\x40\x04\0\0\0\0\0\0", 8), 1, 1, "analytics_provider_retention_days"},
  };
  for (const Flip& flip : flips) {
    SCOPED_TRACE(flip.what);
    const std::string key = flip.key;

    // In the save: the value comes from the copy, and what it became is kept once under a numbered key.
    WriteFile(file, FlippedAt(keptSave, flip.at, flip.offset, flip.bit));
    TakeLines();
    {
      const auto store = OpenTied();
      ExpectHolding(*store, values);
      EXPECT_TRUE(store->HasKey(key + ".corrupt-1"));
      EXPECT_NE(store->GetValue(key + ".corrupt-1"), values.at(key));
      store->KeepLastGood();
    }
    EXPECT_THAT(TakeLines(), testing::Contains(HasSubstr(fmt::format("the row of {} fails its check", key))));
    EXPECT_TRUE(ReadFile(copy) == keptCopy) << "a start that met damage replaced the copy";
    // What was written anew is sound: the next start is quiet.
    OpenTied()->KeepLastGood();
    EXPECT_THAT(TakeLines(), testing::IsEmpty());

    // In the copy: it is never used, and is kept once before a sound start replaces it.
    WriteFile(file, keptSave);
    const std::string damaged = FlippedAt(keptCopy, flip.at, flip.offset, flip.bit);
    WriteFile(copy, damaged);
    for (int start = 0; start < 2; ++start) {
      WriteFile(copy, damaged);
      fs::remove(file);
      {
        const auto store = OpenTied();
        EXPECT_FALSE(store->HasKey(key)) << "a damaged copy was taken";
        store->KeepLastGood();
      }
      EXPECT_THAT(TakeLines(), testing::Contains(HasSubstr("The last good copy of the save cannot be used")));
      EXPECT_THAT(FilesNamed(".last-good.damaged-"), testing::ElementsAre(copy + ".damaged-1"));
      EXPECT_TRUE(ReadFile(copy + ".damaged-1") == damaged);
    }
    WriteFile(file, keptSave);
    OpenTied()->KeepLastGood();
    EXPECT_TRUE(Outside(copy).Values() == Outside(file).Values());
    for (const std::string& kept : FilesNamed(".damaged-")) fs::remove(kept);
    WriteFile(copy, keptCopy);
  }
}

TEST_F(LastGoodCopyTest, AGrantFollowsItsProgressFromTheCopyAsTheCopyHoldsIt) {
  // What the copy and the save each hold of the grant, none for nothing.
  struct Case {
    std::optional<std::string> copy, save;
  };
  const Case cases[] = {
      {"gems:50", std::nullopt},  // owed by the copy, paid in the lost progress
      {std::nullopt, "gems:70"},  // owed by the lost progress only, which paid its price
      {"gems:50", "gems:70"},
  };
  const std::string older = R"({"Gems": 17, "WaveLevel": 4})", newer = R"({"Gems": 20, "WaveLevel": 6})";
  for (const auto& [inCopy, inSave] : cases) {
    for (const bool later : {false, true}) {
      SCOPED_TRACE(fmt::format("{} in the copy, {} in the save, {}", inCopy.value_or("none"), inSave.value_or("none"),
                               later ? "once the progress proves unusable" : "at the start"));
      for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove(entry);
      StoredValues values = {{kProgress, older}, {"count", std::int64_t{4}}};
      if (inCopy) values.emplace(kGrant, *inCopy);
      KeepAsLastGood(values);
      {
        auto store = OpenTied();
        store->SetString(kProgress, newer);
        inSave ? store->SetString(kGrant, *inSave) : store->DeleteKey(kGrant);
        ASSERT_TRUE(store->Save());
      }
      if (later) {
        RunSql(R"(REPLACE INTO prefs(key, value) VALUES('PlayerProgress3', '{"Gems": 2'))");
      } else {
        WriteFile(file, FlippedAt(*ReadFile(file), "WaveLevel", 4, 1));
      }
      TakeLines();
      auto store = OpenTied();
      if (later) {
        EXPECT_EQ(store->GetValue(kGrant), inSave ? std::optional<StoredValue>(*inSave) : std::nullopt);
        ASSERT_TRUE(store->KeepCopy(kProgress));
        EXPECT_TRUE(store->TakeLastGood(kProgress));
      }
      EXPECT_EQ(store->GetString(kProgress), older);
      EXPECT_EQ(store->GetValue(kGrant), inCopy ? std::optional<StoredValue>(*inCopy) : std::nullopt);
      // What the save held of it is kept, and never paid.
      EXPECT_EQ(store->GetValue(std::string(kGrant) + ".corrupt-1"),
                inSave ? std::optional<StoredValue>(*inSave) : std::nullopt);
      ASSERT_TRUE(store->Save());
      store.reset();
      EXPECT_EQ(OpenTied()->GetValue(kGrant), inCopy ? std::optional<StoredValue>(*inCopy) : std::nullopt);
    }
  }
}

TEST_F(LastGoodCopyTest, ACopyThatCannotBeReadForAnotherReasonThanDamageStopsTheStartAndChangesNothing) {
  KeepAsLastGood(GameLike(false));
  const std::string good = *ReadFile(copy);
  const std::string sound = *ReadFile(file);
  const std::pair<const char*, std::function<void()>> troubles[] = {
      {"a copy its owner may not read", [&] { fs::permissions(copy, fs::perms::none); }},
      {"a copy its owner may only write", [&] { fs::permissions(copy, fs::perms::owner_write); }},
      {"a link whose target is gone",
       [&] {
         fs::remove(copy);
         fs::create_symlink(folder / "gone", copy);
       }},
      {"a link that leads back to itself",
       [&] {
         fs::remove(copy);
         fs::create_symlink(copy, copy);
       }},
  };
  for (const bool damagedSave : {false, true}) {
    for (const auto& [what, trouble] : troubles) {
      SCOPED_TRACE(fmt::format("{}{}", what, damagedSave ? ", beside a damaged save" : ""));
      fs::remove(copy);
      WriteFile(copy, good);
      WriteFile(file, damagedSave ? Flipped(3) : sound);
      trouble();
      std::map<std::string, std::optional<std::string>> before;
      for (const auto& entry : fs::directory_iterator(folder.Path())) before[entry.path()] = ReadFile(entry.path());
      {
        const support::RightsHeld held;
        EXPECT_THAT([&] { OpenTied(); }, testing::ThrowsMessage<std::runtime_error>(
                                             AllOf(HasSubstr(copy), HasSubstr("Nothing was changed"))));
      }
      std::map<std::string, std::optional<std::string>> after;
      for (const auto& entry : fs::directory_iterator(folder.Path())) after[entry.path()] = ReadFile(entry.path());
      EXPECT_TRUE(after == before) << "the start changed the folder";
      fs::remove(copy);
    }
  }

  // Another program that holds the copy, when the start needs it.
  WriteFile(copy, good);
  WriteFile(file, Flipped(3));
  const std::string damaged = *ReadFile(file);
  sqlite3* holder = nullptr;
  sqlite3_open(copy.c_str(), &holder);
  EXPECT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_THAT([&] { OpenTied(); }, testing::ThrowsMessage<std::runtime_error>(
                                       AllOf(HasSubstr(copy), HasSubstr("another program is using it"))));
  sqlite3_close(holder);
  EXPECT_TRUE(ReadFile(file) == damaged);
  EXPECT_TRUE(ReadFile(copy) == good);
  EXPECT_THAT(FilesNamed(".damaged-"), testing::IsEmpty());
}

TEST_F(LastGoodCopyTest, NothingIsPaidTwice) {
  // Rows large enough to fill a table page each, so that damage to one page costs a few rows.
  StoredValues values = {{kProgress, std::string("first")}, {kGrant, std::string("gems:50")}};
  for (int filler = 0; filler < 12; ++filler) {
    values.emplace(fmt::format("filler {:02}", filler), std::string(2500, static_cast<char>('a' + filler)));
  }
  KeepAsLastGood(values);
  {
    // The prize was paid into the progress, and a value given up, after the copy was kept.
    auto store = OpenTied();
    store->SetString(kProgress, "second");
    store->DeleteKey(kGrant);
    store->DeleteKey("filler 00");
    ASSERT_TRUE(store->Save());
  }
  const std::string sound = *ReadFile(file);

  // The key index: every row still reads, but damage removes nothing, so the value given up comes back from the
  // copy. The prize does not: the copy was not kept when it was paid, so it cannot tell what the prize is now.
  const size_t index = PageOf("SELECT rootpage FROM sqlite_master WHERE type = 'index'");
  WriteFile(file, WithGarbageOnPage(sound, index));
  {
    const auto store = OpenTied();
    EXPECT_EQ(store->GetString(kProgress), "second");
    EXPECT_EQ(store->GetValue("filler 00"), values.at("filler 00"));
    EXPECT_FALSE(store->HasKey(kGrant));
  }

  // The index and a table page: what the page held comes from the copy, but not the prize, whose progress still
  // stands.
  const size_t page = sound.find(std::string(2500, 'f')) / kPageSize;
  WriteFile(file, WithGarbageOnPage(WithGarbageOnPage(sound, index), page));
  auto store = OpenTied();
  EXPECT_EQ(store->GetValue("filler 05"), values.at("filler 05"));
  EXPECT_EQ(store->GetString(kProgress), "second");
  EXPECT_FALSE(store->HasKey(kGrant));
  EXPECT_FALSE(store->TakeLastGood(kGrant));
  // Once the progress itself proves unusable, its copy comes back with the prize that was paid into it.
  EXPECT_TRUE(store->TakeLastGood(kProgress));
  EXPECT_EQ(store->GetString(kProgress), "first");
  EXPECT_EQ(store->GetString(kGrant), "gems:50");
  EXPECT_FALSE(store->TakeLastGood(kProgress));
}

TEST_F(LastGoodCopyTest, AValueTheGameCannotUseComesFromTheCopyAndKeepsItThere) {
  KeepAsLastGood({{kProgress, std::string(R"({"Gems": 17})")}, {"count", std::int64_t{4}}});
  // Written as a tool writes, without the check of its bytes: as it stands.
  RunSql(R"(REPLACE INTO prefs(key, value) VALUES('PlayerProgress3', '{"Gems": 1'), ('count', 'four'))");
  const std::string good = *ReadFile(copy);

  auto store = OpenTied();
  // A getter takes it back by itself; the game asks for what it could not parse.
  EXPECT_EQ(store->GetInt("count"), 4);
  EXPECT_EQ(store->GetString("count.corrupt-1"), "four");
  ASSERT_TRUE(store->KeepCopy(kProgress));
  EXPECT_TRUE(store->TakeLastGood(kProgress));
  EXPECT_EQ(store->GetString(kProgress), R"({"Gems": 17})");
  // A run that met an unusable value does not keep its values as good.
  store->KeepLastGood();
  EXPECT_TRUE(ReadFile(copy) == good);
  ASSERT_TRUE(store->Save());
  store.reset();
  EXPECT_EQ(OpenTied()->GetString(kProgress), R"({"Gems": 17})");
}

TEST_F(LastGoodCopyTest, ADamagedCopyIsNeverTakenAndAFailingOneNeverReplacesAGoodOne) {
  const StoredValues values = GameLike(false);
  KeepAsLastGood(values);
  const std::string good = *ReadFile(copy);

  // A copy that could not be written leaves the one before it whole.
  {
    auto store = OpenTied();
    store->SetString(kProgress, std::string(100'000, 'n'));
    ASSERT_TRUE(store->Save());
    const DiskFull full;
    store->KeepLastGood();
  }
  EXPECT_TRUE(ReadFile(copy) == good);
  EXPECT_FALSE(fs::exists(copy + ".new"));

  // A damaged copy is not taken, and a damaged start leaves it as it is.
  const std::string damaged = WithGarbageOnPage(good, 1);
  WriteFile(copy, damaged);
  WriteFile(file, Flipped(3));
  TakeLines();
  OpenTied()->KeepLastGood();
  EXPECT_THAT(TakeLines(), testing::Contains(HasSubstr("The last good copy of the save cannot be used")));
  EXPECT_TRUE(ReadFile(copy) == damaged);
  EXPECT_FALSE(OpenTied()->HasKey(kProgress));
}

TEST_F(LastGoodCopyTest, ARowThatIsNotAsItWasWrittenOrIsGoneFromADamagedSaveComesFromTheCopy) {
  const StoredValues values = KeepGameLike();
  // Each leaves the file readable to SQLite, or damaged elsewhere, and no row as it was written.
  const std::pair<const char*, std::function<void()>> damages[] = {
      {"another key's value",
       [&] {
         RunSql(
             "UPDATE prefs SET value = (SELECT value FROM prefs WHERE key = '__KV_appProfile') "
             "WHERE key = '__KV_deviceId'");
       }},
      {"a value turned NULL", [&] { RunSql("UPDATE prefs SET value = NULL WHERE key = 'GoldGiftChance'"); }},
      {"a key renamed", [&] { RunSql("UPDATE prefs SET key = 'GoldGiftChancf' WHERE key = 'GoldGiftChance'"); }},
      {"a row gone from a file whose index is damaged",
       [&] {
         RunSql("DELETE FROM prefs WHERE key = 'GoldGiftChance'");
         WriteFile(file, WithGarbageOnPage(*ReadFile(file), PageOf("SELECT rootpage FROM sqlite_master "
                                                                   "WHERE type = 'index'")));
       }},
      {"the header's write version", [&] { WriteFile(file, Flipped(18, 2)); }},
      // As bytes that a damaged cell pointer reads as a row look: a key and a value with no check.
      {"a row without a check that the damaged index does not name",
       [&] {
         RunSql("UPDATE prefs SET key = 'GoldGiftChancf', row_check = NULL WHERE key = 'GoldGiftChance'");
         WriteFile(file, WithGarbageOnPage(*ReadFile(file), PageOf("SELECT rootpage FROM sqlite_master "
                                                                   "WHERE type = 'index'")));
       }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    WriteFile(file, keptSave);
    damage();
    {
      const auto store = OpenTied();
      ExpectHolding(*store, values);
      EXPECT_FALSE(store->HasKey("GoldGiftChancf")) << "a damaged name was carried";
      store->KeepLastGood();
    }
    EXPECT_THAT(TakeLines(), testing::Not(testing::IsEmpty()));
    EXPECT_TRUE(ReadFile(copy) == keptCopy) << "a start that met damage replaced the copy";
    ExpectHolding(*OpenTied(), values);
    for (const std::string& aside : FilesNamed(".damaged-")) fs::remove(aside);
  }
}

TEST_F(LastGoodCopyTest, SavesOfEarlierFormsReadAsSoundAndTheFirstSaveBringsThemToTheCurrentOne) {
  const StoredValues values = GameLike(false);
  // As they were written: two columns and no checks, then a check of the value alone, seeded by its kind.
  const std::pair<const char*, const char*> forms[] = {
      {"two columns", "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)"},
      {"checks of the value", "CREATE TABLE prefs(key TEXT PRIMARY KEY, value, checksum)"},
  };
  for (const auto& [name, table] : forms) {
    SCOPED_TRACE(name);
    for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove(entry);
    RunSql(table);
    const bool checked = std::string_view(table).find("checksum") != std::string_view::npos;
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(database, checked ? "INSERT INTO prefs VALUES(?, ?, ?)" : "INSERT INTO prefs VALUES(?, ?)", -1,
                       &insert, nullptr);
    for (const auto& [key, value] : values) {
      BindText(insert, 1, key);
      BindValue(insert, 2, value);
      if (checked) sqlite3_bind_int64(insert, 3, ValueCheck(value));
      EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(database);
    {
      const auto store = OpenTied();
      ExpectHolding(*store, values);
      store->KeepLastGood();
      EXPECT_THAT(TakeLines(), testing::IsEmpty()) << "a sound save of an earlier form was taken for damage";
      EXPECT_TRUE(fs::exists(copy));
      store->SetInt("GoldGiftChance", 4);
      ASSERT_TRUE(store->Save());
    }
    // Now in the current form, whose checks cover the key: a renamed row is damage.
    RunSql("UPDATE prefs SET key = 'isIntoBossFighT' WHERE key = 'isIntoBossFight'");
    const auto store = OpenTied();
    EXPECT_EQ(store->GetValue("isIntoBossFight"), values.at("isIntoBossFight"));
    EXPECT_EQ(store->GetInt("GoldGiftChance"), 4);
    EXPECT_FALSE(store->HasKey("isIntoBossFighT"));
    EXPECT_THAT(TakeLines(), testing::Contains(HasSubstr("the row of isIntoBossFighT fails its check")));
  }
}

TEST_F(LastGoodCopyTest, TheProgressIsSettledBeforeItsGrantIsReadAndTheGrantComesFromTheSameFile) {
  const StoredValue older = std::string(R"({"Gems": 17})"), newer = std::string(R"({"Gems": 20})");
  const auto unusable = [](const StoredValue& value) -> std::optional<std::string> {
    const auto* text = std::get_if<std::string>(&value);
    if (text && text->ends_with("}")) return std::nullopt;
    return std::string("it does not parse");
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    /// What the start gives, none for nothing, and what it keeps under a numbered key.
    std::optional<StoredValue> progress, grant, kept;
    /// Whether the copy was kept at the save that wrote the grant.
    bool copyKept = true;
    /// Whether the grant's owner reads it, as text, once the store is open.
    bool read = false;
  };
  const Case cases[] = {
      {"a progress that does not parse",
       [&] { RunSql(R"(REPLACE INTO prefs(key, value) VALUES('PlayerProgress3', '{"Gems": 2'))"); }, older,
       std::string("gems:50"), std::string("gems:70"), false},
      {"a progress removed by a tool", [&] { RunSql("DELETE FROM prefs WHERE key = 'PlayerProgress3'"); }, std::nullopt,
       std::nullopt, std::string("gems:70")},
      {"a grant whose row is damaged, with a copy kept at its save",
       [&] { RunSql("UPDATE prefs SET value = 'gems:77' WHERE key = 'SpinPrize'"); }, newer, std::string("gems:70"),
       std::string("gems:77")},
      {"a grant whose row is damaged, with a copy older than its save",
       [&] { RunSql("UPDATE prefs SET value = 'gems:77' WHERE key = 'SpinPrize'"); }, newer, std::nullopt,
       std::string("gems:77"), false},
      // The save writes the mark's first row beside the grant's, so damage that takes one may take both.
      {"a grant damaged with the mark's first row, with a copy kept at its save",
       [&] {
         RunSql(
             "UPDATE prefs SET value = 'gems:77' WHERE key = 'SpinPrize'; "
             "UPDATE prefs SET value = 99 WHERE key = 'GrantsMark'");
       },
       newer, std::string("gems:70"), std::string("gems:77")},
      {"a grant damaged with the mark's first row, with a copy older than its save",
       [&] {
         RunSql(
             "UPDATE prefs SET value = 'gems:77' WHERE key = 'SpinPrize'; "
             "UPDATE prefs SET value = 99 WHERE key = 'GrantsMark'");
       },
       newer, std::nullopt, std::string("gems:77"), false},
      // Written by a tool, so no check tells it from what the game wrote; its owner finds it of the wrong kind.
      {"a grant of a kind that its owner cannot use, with a copy kept at its save",
       [&] { RunSql("REPLACE INTO prefs(key, value) VALUES('SpinPrize', 12)"); }, newer, std::string("gems:70"),
       std::int64_t{12}, true, true},
      {"a grant of a kind that its owner cannot use, with a copy older than its save",
       [&] { RunSql("REPLACE INTO prefs(key, value) VALUES('SpinPrize', 12)"); }, newer, std::int64_t{12},
       std::int64_t{12}, false, true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove(entry);
    const auto tied = [&] {
      auto store = std::make_unique<KeyValueStore>();
      store->Tie(kProgress, {kGrant}, unusable);
      store->Open(folder.Path());
      return store;
    };
    {
      auto store = tied();
      store->SetValue(kProgress, older);
      store->SetString(kGrant, "gems:50");
      ASSERT_TRUE(store->Save());
      store->KeepLastGood();
    }
    {
      auto store = tied();
      if (each.copyKept) store->KeepLastGood();
      store->SetValue(kProgress, newer);
      store->SetString(kGrant, "gems:70");
      ASSERT_TRUE(store->Save());
    }
    each.change();
    TakeLines();
    {
      const auto store = tied();
      if (each.read) store->GetString(kGrant);
      EXPECT_EQ(store->GetValue(kProgress), each.progress);
      EXPECT_EQ(store->GetValue(kGrant), each.grant);
      EXPECT_EQ(store->GetValue(std::string(kGrant) + ".corrupt-1"), each.kept);
      if (each.kept) {
        EXPECT_THAT(TakeLines(), testing::Contains(HasSubstr(std::string(kGrant) + ".corrupt-1")));
      }
    }
    if (each.read) continue;
    // What the start settled is in the save before any save point, so a game stopped at once does not need the copy
    // again, which may be gone or damaged by then.
    fs::remove(folder / "prefs.db.last-good");
    const auto again = tied();
    EXPECT_EQ(again->GetValue(kProgress), each.progress) << "without the copy";
    EXPECT_EQ(again->GetValue(kGrant), each.grant) << "without the copy";
    TakeLines();
  }
}

TEST_F(LastGoodCopyTest, ASavePointSeesAByteChangedInPlaceUnderTheGameAndWritesEveryValue) {
  const StoredValues values = KeepGameLike();
  auto store = OpenTied();
  // Past the header, and the same size: as a failing disk changes a byte.
  std::string bytes = *ReadFile(file);
  const size_t at = bytes.find("5f2c9a7e01b34d68");
  ASSERT_NE(at, std::string::npos);
  bytes[at] ^= 1;
  {
    std::fstream inPlace(file, std::ios::binary | std::ios::in | std::ios::out);
    inPlace.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ASSERT_TRUE(store->Save());
  const std::map<std::string, StoredValue> expected(values.begin(), values.end());
  EXPECT_TRUE(Outside(file).Values() == expected);
}

/// Every file in the folder, by name, with its bytes.
using Folder = std::map<std::string, std::string>;

class RepairingStartTest : public LastGoodCopyTest {
 protected:
  Folder Snapshot() {
    Folder files;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
      files.emplace(entry.path().filename(), *ReadFile(entry.path()));
    }
    return files;
  }
  void Restore(const Folder& files) {
    for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove(entry);
    for (const auto& [name, bytes] : files) WriteFile(folder / name, bytes);
  }

  /// A veteran two saves on: the first kept as the last good copy, the second with a new progress, key and grant,
  /// kept as the copy too where `copyAtLastSave`, as the game keeps it at each save that writes a grant. Without it,
  /// a third save changes the progress and the key again, and the copy stays one save older.
  void SeedVeteran(bool copyAtLastSave) {
    for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove(entry);
    StoredValues values = GameLike(false);
    values.emplace(kGrant, std::string("gems:50"));
    KeepAsLastGood(values);
    auto store = OpenTied();
    store->KeepLastGood();
    store->SetString(kProgress, std::get<std::string>(values.at(kProgress)) + " on");
    store->SetInt("GoldGiftChance", 4);
    store->SetString(kGrant, "gems:70");
    ASSERT_TRUE(store->Save());
    if (copyAtLastSave) return;
    store->SetString(kProgress, std::get<std::string>(values.at(kProgress)) + " and on");
    store->SetInt("GoldGiftChance", 5);
    ASSERT_TRUE(store->Save());
  }

  /// The same veteran as an earlier version left it: rows checked by their values alone, and the mark of the grants in
  /// rows of its own, the copy one save older with the same grant and mark.
  void SeedEarlierVersion() {
    for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove(entry);
    StoredValues older = GameLike(false);
    older.emplace(kGrant, std::string("gems:70"));
    older.emplace(KeyValueStore::kGrantsMarkKey, std::int64_t{7});
    older.emplace(KeyValueStore::kGrantsMarkAfterKey, std::int64_t{7});
    StoredValues newer = older;
    newer[kProgress] = std::get<std::string>(older.at(kProgress)) + " on";
    newer["GoldGiftChance"] = std::int64_t{4};
    WriteValueCheckedSave(file, newer);
    WriteValueCheckedSave(copy, older);
  }
};

TEST_F(RepairingStartTest, AStartThatRepairsTheSaveGivesTheSameWhereverItIsKilledAndLosesNoGrantTheCopyHolds) {
  struct Damage {
    const char* what;
    std::function<void()> damage;
  };
  const auto onPageOf = [&](std::string_view text) {
    const std::string bytes = *ReadFile(file);
    WriteFile(file, WithGarbageOnPage(bytes, bytes.find(text) / kPageSize));
  };
  const Damage damages[] = {
      {"a progress that fails its check",
       [&] { RunSql("UPDATE prefs SET value = '{}' WHERE key = 'PlayerProgress3'"); }},
      {"a grant's row that fails its check",
       [&] { RunSql("UPDATE prefs SET value = 'gems:99' WHERE key = 'SpinPrize'"); }},
      {"a plain key's row that fails its check",
       [&] { RunSql("UPDATE prefs SET value = 9 WHERE key = 'GoldGiftChance'"); }},
      {"the grant's page lost", [&] { onPageOf("gems:70"); }},
      {"a header damaged", [&] { WriteFile(file, Flipped(0)); }},
      {"a cut", [&] { fs::resize_file(file, fs::file_size(file) - kPageSize / 2); }},
  };
  // The copy as the game leaves it at a save that writes a grant, one save older, or as an earlier version left both.
  for (const char* copyIs : {"of the last save", "one save older", "of an earlier version"}) {
    const bool earlier = copyIs == std::string_view("of an earlier version");
    for (const Damage& each : damages) {
      SCOPED_TRACE(fmt::format("{}, with a copy {}", each.what, copyIs));
      earlier ? SeedEarlierVersion() : SeedVeteran(copyIs == std::string_view("of the last save"));
      each.damage();
      const Folder damaged = Snapshot();
      // What a start that runs to its end gives. The rows of an earlier version's mark may go with the grant's page.
      OpenTied();
      const auto given = Outside(file).Values();
      if (!earlier || &each < &damages[3]) {
        EXPECT_TRUE(given.contains(kGrant) && given.at(kGrant) == StoredValue("gems:70"))
            << "the grant as the save last wrote it";
      }
      for (int call = 1;; ++call) {
        SCOPED_TRACE(fmt::format("killed at call {}", call));
        Restore(damaged);
        const pid_t child = fork();
        if (child == 0) {
          FileCalls::FailAt(call, 0);
          OpenTied();
          _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        OpenTied();
        EXPECT_TRUE(Outside(file).Values() == given);
        EXPECT_EQ(FilesNamed(".damaged-"), std::vector<std::string>{folder / "prefs.db.damaged-1"});
        if (WEXITSTATUS(status) != FileCalls::kEndedStatus) break;
      }
    }
  }
}

TEST_F(RepairingStartTest, TheGrantsMarkOutlivesDamageThatTakesTheGrantsPageAndALineSaysWhatBecameOfThem) {
  // The save writes a grant at the end of the table, away from a progress that fills pages of its own, and earlier
  // versions wrote the mark's rows beside it.
  struct Case {
    const char* what;
    bool copyAtItsSave;
    std::optional<StoredValue> grant;
    const char* line;
  };
  const Case cases[] = {
      {"a copy kept at the grant's save", true, std::string("gems:70"), "were taken from its last good copy"},
      {"a copy older than the grant's save", false, std::nullopt, "does not hold them as the save last wrote them"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove(entry);
    StoredValues values = GameLike(false);
    for (int filler = 0; filler < 120; ++filler) values.emplace(fmt::format("Q{:03}", filler), std::string(90, 'q'));
    values.emplace(kGrant, std::string("gems:50"));
    KeepAsLastGood(values);
    {
      auto store = OpenTied();
      if (each.copyAtItsSave) store->KeepLastGood();
      store->SetString(kGrant, "gems:70");
      ASSERT_TRUE(store->Save());
    }
    const std::string bytes = *ReadFile(file);
    const size_t page = bytes.find("gems:70") / kPageSize;
    ASSERT_NE(page, bytes.find(R"("_Gold")") / kPageSize);
    WriteFile(file, WithGarbageOnPage(bytes, page));
    TakeLines();
    const auto store = OpenTied();
    EXPECT_TRUE(store->GetValue(kProgress) == values.at(kProgress));
    EXPECT_EQ(store->GetValue(kGrant), each.grant);
    const auto lines = TakeLines();
    EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& line) { return line.find(kGrant) != line.npos; }), 2)
        << "the damage's inventory and one line of what became of the grant";
    EXPECT_THAT(lines, testing::Contains(AllOf(HasSubstr(kGrant), HasSubstr(each.line))));
  }
}

TEST_F(LastGoodCopyTest, ACopyDamagedUnderTheRunningGameIsKeptOnceBeforeItIsReplaced) {
  KeepGameLike();
  auto store = OpenTied();
  store->KeepLastGood();
  WriteFile(copy, WithGarbageOnPage(*ReadFile(copy), 1));
  const std::string damaged = *ReadFile(copy);
  store->SetString(kGrant, "gems:70");
  ASSERT_TRUE(store->Save());
  EXPECT_TRUE(ReadFile(copy + ".damaged-1") == damaged);
  EXPECT_EQ(Outside(copy).Values().at(kGrant), StoredValue("gems:70"));
  EXPECT_THAT(TakeLines(), testing::Contains(HasSubstr("The last good copy of the save cannot be used")));
}

TEST_F(LastGoodCopyTest, ACopyEmptiedBesideNoSaveIsKeptAsideWithALine) {
  KeepGameLike();
  fs::remove(file);
  fs::resize_file(copy, 0);
  TakeLines();
  const auto store = OpenTied();
  EXPECT_FALSE(store->HasKey(kProgress));
  EXPECT_TRUE(fs::exists(copy + ".damaged-1"));
  EXPECT_THAT(TakeLines(), testing::ElementsAre(HasSubstr("it holds nothing")));
}

}  // namespace
}  // namespace engine
