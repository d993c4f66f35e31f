#include <functional>

#include "engine/store/key_value_store.h"
#include "tests/engine/store/store_test.h"

namespace engine {
namespace {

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

  const std::string copy = file + ".last-good";
};

TEST_F(LastGoodCopyTest, WhateverTheSaveSuffersTheStartGivesWhatTheLastGoodCopyHolds) {
  StoredValues values = GameLike(false);
  values.emplace(kGrant, std::string("gems:50"));
  KeepAsLastGood(values);
  const std::string good = *ReadFile(copy);
  const std::string sound = *ReadFile(file);
  // What SQLite cannot read past: the header's magic, page size and text encoding, the table's root page, the
  // schema, the whole file, or no file at all.
  const std::pair<const char*, std::function<void()>> damages[] = {
      {"magic", [&] { WriteFile(file, Flipped(3)); }},
      {"page size", [&] { WriteFile(file, Flipped(16, 5)); }},
      {"text encoding", [&] { WriteFile(file, Flipped(59, 1)); }},
      {"table root",
       [&] {
         WriteFile(file, WithGarbageOnPage(sound, PageOf("SELECT rootpage FROM sqlite_master WHERE name = 'prefs'")));
       }},
      {"schema", [&] { WriteFile(file, WithGarbageOnPage(sound, 0)); }},
      {"emptied", [&] { WriteFile(file, ""); }},
      {"deleted", [&] { fs::remove(file); }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    WriteFile(file, sound);
    damage();
    TakeLines();
    {
      const auto store = OpenTied();
      ExpectHolding(*store, values);
      store->KeepLastGood();
    }
    EXPECT_THAT(TakeLines(), testing::Contains(HasSubstr(copy)));
    EXPECT_TRUE(ReadFile(copy) == good) << "a start that met damage replaced the copy";
    // What was taken from the copy went on in the file.
    fs::remove(copy);
    ExpectHolding(*OpenTied(), values);
    WriteFile(copy, good);
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
      if (entry.path().string().find(".damaged-") != std::string::npos) fs::remove(entry);
    }
  }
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

  // The key index: every row still reads, and the file shows what is gone.
  const size_t index = PageOf("SELECT rootpage FROM sqlite_master WHERE type = 'index'");
  WriteFile(file, WithGarbageOnPage(sound, index));
  {
    const auto store = OpenTied();
    EXPECT_EQ(store->GetString(kProgress), "second");
    EXPECT_FALSE(store->HasKey(kGrant) || store->HasKey("filler 00"));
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
  RunSql(R"(UPDATE prefs SET value = '{"Gems": 1' WHERE key = 'PlayerProgress3'; )"
         "UPDATE prefs SET value = 'four' WHERE key = 'count'");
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

}  // namespace
}  // namespace engine
