#include "engine/store/prefs_salvage.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fmt/ranges.h>

#include <chrono>
#include <functional>
#include <ranges>
#include <thread>

#include "engine/store/stored_column.h"
#include "tests/engine/store/failing_reads.h"
#include "tests/engine/store/store_test.h"

namespace engine {
namespace {

using testing::HasSubstr;
using namespace store_test;

constexpr const char* kTable = "prefs";
constexpr const char* kIndex = "sqlite_autoindex_prefs_1";

/// The pages of the table or of its key index, counting from 0, in the order the tree holds them.
std::vector<size_t> PagesOf(const std::string& path, const char* name, const char* type) {
  std::vector<size_t> pages;
  const auto rows = Outside(path).Query("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = ? ORDER BY path",
                                        {std::string(name), std::string(type)});
  for (const Outside::Row& row : rows.value_or(std::vector<Outside::Row>())) {
    pages.push_back(std::get<std::int64_t>(*row[0]) - 1);
  }
  return pages;
}

/// Where the text stands in the file, on one of the pages of the table or of its index.
size_t Find(const std::string& path, const std::string& bytes, const char* name, const std::string& text) {
  for (const char* type : {"leaf", "internal"}) {
    for (const size_t page : PagesOf(path, name, type)) {
      const size_t at = bytes.find(text, page * kPageSize);
      if (at != bytes.npos && at + text.size() <= (page + 1) * kPageSize) return at;
    }
  }
  ADD_FAILURE() << text << " is on no page of " << name;
  return 0;
}

bool Says(Outside& outside, const char* check, const char* answer) {
  return outside.Query(check) == std::vector<Outside::Row>{Outside::Row{StoredValue(answer)}};
}

class SalvageTest : public StoreTest {
 protected:
  /// Seeds the values and gives the file, with each row's rowid.
  std::string Sound(const StoredValues& values) {
    Seed(values);
    const std::string sound = *ReadFile(file);
    rows = Outside(file).Rows();
    return sound;
  }

  /// The same in the earlier form, whose rows hold a check of the value alone.
  std::string SoundValueChecked(const StoredValues& values) {
    WriteValueCheckedSave(file, values);
    rows = Outside(file).Rows();
    return *ReadFile(file);
  }

  /// Salvages a copy of the damaged file, and keeps another for an outside reader to judge by.
  SalvagedRows Salvage(const std::string& damaged) {
    WriteFile(here / "prefs.db", damaged);
    WriteFile(here / "oracle.db", damaged);
    return SalvageRows(here / "prefs.db");
  }

  support::TempFolder here;
  std::map<std::string, std::pair<std::int64_t, StoredValue>> rows;
};

TEST_F(SalvageTest, AKeyNameChangedInTheTableOrTheIndexCarriesTheRowUnderItsKeyWhereItsCheckCoversTheKey) {
  const std::string progress = std::get<std::string>(GameLike(false).at(kProgress));
  const std::string flipped = "PlayerProgress2";
  // One bit of the progress's key flipped, in the table's copy or the index's, into a key of its own or one that
  // another row holds, in a file of the current form or of the earlier one whose check covers the value alone.
  struct Case {
    const char* name;
    const char* where;
    bool collides;
    bool valueChecks;
    StoredValues carried;
  };
  // Where the check covers the key, the row is the progress's under the key that the index gives its rowid, or under
  // its own where the index names it otherwise. Where it does not, nothing tells which copy of the key holds, and the
  // progress is lost; no value goes under the changed name.
  const Case cases[] = {
      {"in the table", kTable, false, false, {{kProgress, progress}}},
      {"in the table, onto another key", kTable, true, false, {{kProgress, progress}, {flipped, "older"}}},
      {"in the index", kIndex, false, false, {{kProgress, progress}}},
      {"in the index, onto another key", kIndex, true, false, {{kProgress, progress}, {flipped, "older"}}},
      {"in the table of a file that checks values", kTable, false, true, {}},
      {"in the table of a file that checks values, onto another key", kTable, true, true, {{flipped, "older"}}},
      {"in the index of a file that checks values", kIndex, false, true, {}},
      {"in the index of a file that checks values, onto another key", kIndex, true, true, {{flipped, "older"}}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    fs::remove(file);
    StoredValues values = {{kProgress, progress}, {"GoldGiftChance", std::int64_t{3}}, {"__KV_login", "l"}};
    if (each.collides) values.emplace(flipped, "older");
    std::string damaged = each.valueChecks ? SoundValueChecked(values) : Sound(values);
    damaged[Find(file, damaged, each.where, kProgress) + flipped.size() - 1] ^= 1;

    const SalvagedRows salvaged = Salvage(damaged);
    Outside oracle(here / "oracle.db");
    EXPECT_TRUE(Says(oracle, "PRAGMA quick_check", "ok"));
    EXPECT_FALSE(Says(oracle, "PRAGMA integrity_check", "ok"));

    StoredValues expected = values;
    expected.erase(kProgress);
    for (const auto& [key, value] : each.carried) expected.insert_or_assign(key, value);
    EXPECT_TRUE(salvaged.values == expected) << fmt::format("{}", fmt::join(std::views::keys(salvaged.values), ", "));
    EXPECT_EQ(salvaged.lost.contains(kProgress), !each.carried.contains(kProgress));
    EXPECT_FALSE(salvaged.failing.contains(flipped));
    EXPECT_FALSE(salvaged.others.contains(flipped));
  }
}

TEST_F(SalvageTest, ARowThatNoIndexEntryNamesIsNotCarriedWhileTheIndexReadsWhole) {
  // The table one save on, with a row that the index never took: the row of a grant the game has since paid and
  // removed looks the same to a reader, as does an old cell that a damaged cell pointer leads back to.
  const StoredValues before = {{kProgress, "stage 4"}, {"GoldGiftChance", std::int64_t{3}}};
  Sound(before);
  const std::string indexBefore = *ReadFile(file);
  StoredValues after = before;
  after.emplace("SpinPrize", "gems:50");
  std::string damaged = Sound(after);
  const size_t index = PagesOf(file, kIndex, "leaf").at(0);
  damaged.replace(index * kPageSize, kPageSize, indexBefore.substr(index * kPageSize, kPageSize));

  const SalvagedRows salvaged = Salvage(damaged);
  EXPECT_TRUE(salvaged.values == before);
  EXPECT_TRUE(salvaged.lost.contains("SpinPrize"));
  EXPECT_FALSE(salvaged.failing.contains("SpinPrize"));
}

TEST_F(SalvageTest, ARowIsCarriedOnlyUnderTheKeyItHoldsWhereAnIndexEntryPointsAtAnotherRow) {
  // The first row keeps the rest off rowid 1, which takes no byte in an index entry.
  const StoredValues values = {
      {"_first", std::int64_t{0}}, {"alpha", "a"}, {"bravo", "b"}, {"charlie", "c"}, {"delta", "d"}};
  const std::string sound = Sound(values);
  const auto rowidByte = [&](const std::string& key) {
    const size_t at = Find(file, sound, kIndex, key) + key.size();
    EXPECT_EQ(sound[at], rows.at(key).first);
    return at;
  };
  const size_t bravo = rowidByte("bravo");
  const size_t charlie = rowidByte("charlie");
  // Bravo's entry names charlie's row; then the two entries trade rows, so that the index gives each row one key.
  for (const bool trade : {false, true}) {
    SCOPED_TRACE(trade ? "traded" : "pointed elsewhere");
    std::string damaged = sound;
    damaged[bravo] = sound[charlie];
    if (trade) damaged[charlie] = sound[bravo];
    const SalvagedRows salvaged = Salvage(damaged);
    Outside oracle(here / "oracle.db");
    EXPECT_TRUE(Says(oracle, "PRAGMA quick_check", "ok"));
    EXPECT_TRUE(salvaged.values == values);
    EXPECT_THAT(salvaged.lost, testing::IsEmpty());
  }
}

TEST_F(SalvageTest, EveryRowOnATablePageThatStillReadsIsCarriedWithTheIndexDamagedToo) {
  StoredValues values;
  for (int row = 0; row < 900; ++row) values.emplace(fmt::format("row {:04}", row), std::string(80, 'a' + row % 26));
  const std::string sound = Sound(values);
  const std::vector<size_t> leaves = PagesOf(file, kTable, "leaf");
  std::vector<size_t> index = PagesOf(file, kIndex, "leaf");
  for (const size_t page : PagesOf(file, kIndex, "internal")) index.push_back(page);
  ASSERT_GT(leaves.size(), 17u);

  // Leaves counted from 0, in rowid order.
  std::vector<std::vector<size_t>> patterns = {{1, 2, 4}, {1, 2, 4, 8, 16}, {0}, {leaves.size() - 1}, {0, 3}};
  std::vector<size_t>& everyOther = patterns.emplace_back();
  for (size_t leaf = 1; leaf < leaves.size(); leaf += 2) everyOther.push_back(leaf);
  for (const auto& pattern : patterns) {
    SCOPED_TRACE(fmt::format("leaves {} damaged", fmt::join(pattern, ", ")));
    std::string damaged = sound;
    for (const size_t page : index) damaged = WithGarbageOnPage(damaged, page);
    for (const size_t leaf : pattern) damaged = WithGarbageOnPage(damaged, leaves.at(leaf));

    const auto started = std::chrono::steady_clock::now();
    const SalvagedRows salvaged = Salvage(damaged);
    const auto took = std::chrono::steady_clock::now() - started;
    Outside oracle(here / "oracle.db");
    ASSERT_FALSE(oracle.Query("SELECT key FROM prefs ORDER BY key")) << "the index still reads";
    int reading = 0;
    for (const auto& [key, row] : rows) {
      const auto byRowid = oracle.ByRowid(row.first, key);
      reading += byRowid.has_value();
      const auto carried = salvaged.values.find(key);
      EXPECT_EQ(carried != salvaged.values.end(), byRowid.has_value()) << key;
      if (byRowid && carried != salvaged.values.end()) {
        EXPECT_TRUE(carried->second == *byRowid) << key;
      }
    }
    EXPECT_LT(reading, static_cast<int>(rows.size()));
    fmt::print("With leaves {} of {} damaged, {} of {} rows carried, in {:.2f} ms.\n", fmt::join(pattern, ", "),
               leaves.size(), salvaged.values.size(), rows.size(),
               std::chrono::duration<double, std::milli>(took).count());
  }
}

TEST_F(SalvageTest, AKeyIsLostWhereverItWasSeenAndNotCarried) {
  StoredValues values = GameLike(false);
  values.emplace("offer owed", std::int64_t{1});
  struct Case {
    const char* name;
    /// The index as it was before a save that deleted a key.
    bool indexBehind;
    bool indexDamaged;
    bool lastLeafDamaged;
    bool complete;
  };
  const Case cases[] = {
      {"an index one save behind a deletion", true, false, false, true},
      {"the index damaged", false, true, false, true},
      {"the table's last page damaged", false, false, true, false},
      {"both damaged", false, true, true, false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    fs::remove(file);
    std::string damaged = Sound(values);
    const std::vector<size_t> index = PagesOf(file, kIndex, "leaf");
    ASSERT_EQ(index.size(), 1u);
    if (each.indexBehind) {
      const std::string before = damaged.substr(index[0] * kPageSize, kPageSize);
      const auto store = Open();
      store->DeleteKey("offer owed");
      ASSERT_TRUE(store->Save());
      damaged = *ReadFile(file);
      rows = Outside(file).Rows();
      ASSERT_FALSE(rows.contains("offer owed"));
      damaged.replace(index[0] * kPageSize, kPageSize, before);
    }
    if (each.indexDamaged) damaged = WithGarbageOnPage(damaged, index[0]);
    if (each.lastLeafDamaged) damaged = WithGarbageOnPage(damaged, PagesOf(file, kTable, "leaf").back());

    const SalvagedRows salvaged = Salvage(damaged);
    Outside oracle(here / "oracle.db");
    StoredValues reading;
    StoredKeys unread;
    for (const auto& [key, row] : rows) {
      if (auto value = oracle.ByRowid(row.first, key)) {
        reading.emplace(key, *std::move(value));
      } else {
        unread.insert(key);
      }
    }
    EXPECT_EQ(unread.empty(), !each.lastLeafDamaged);
    EXPECT_TRUE(salvaged.values == reading);
    // Only a key that was seen can be lost; one on a page that does not read, seen nowhere else, the file cannot tell.
    // A key that the index names and whose row is gone is lost too: damage may have taken the row.
    StoredKeys lost = each.indexDamaged ? StoredKeys() : unread;
    if (each.indexBehind) lost.insert("offer owed");
    EXPECT_EQ(salvaged.lost, lost);
    EXPECT_EQ(salvaged.complete, each.complete);
  }
}

TEST_F(SalvageTest, AFailureThatSaysNothingOfTheFileStopsTheRescueInsteadOfCostingRows) {
  const StoredValues values = GameLike(true);
  const std::string sound = Sound(values);
  // The rows' pages, which the rescue must read to carry them.
  const std::vector<size_t> leaves = PagesOf(file, kTable, "leaf");
  ASSERT_FALSE(leaves.empty());
  const size_t leaf = leaves.front();
  const std::string copy = here / "prefs.db";
  WriteFile(copy, WithGarbageOnPage(sound, PagesOf(file, kIndex, "leaf").at(0)));
  const std::function<std::shared_ptr<void>()> troubles[] = {
      [&] { return std::make_shared<FailingReads>(copy, leaf * kPageSize, (leaf + 1) * kPageSize); },
      [] {
        sqlite3_hard_heap_limit64(400'000);
        return std::shared_ptr<void>(nullptr, [](void*) { sqlite3_hard_heap_limit64(0); });
      },
      [&] {
        sqlite3* holder = nullptr;
        sqlite3_open(copy.c_str(), &holder);
        EXPECT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        return std::shared_ptr<void>(holder, [](void* held) { sqlite3_close(static_cast<sqlite3*>(held)); });
      },
  };
  for (const auto& trouble : troubles) {
    const std::shared_ptr<void> held = trouble();
    EXPECT_THROW(SalvageRows(copy, "the save"), StoreError);
  }
  // Damage alone costs nothing here: every row lies on a page that reads.
  EXPECT_EQ(SalvageRows(copy).values.size(), values.size());
}

TEST_F(SalvageTest, ALengthThatNoFileCouldHoldIsDamageAndCostsOnlyItsRow) {
  StoredValues values = GameLike(false);
  values["long"] = std::string(3'000'000, 'x');
  std::string damaged = Sound(values);
  // The row's length, as four bytes of seven bits each, comes before its rowid, the record's header and its key.
  const size_t key = Find(file, damaged, kTable, "long" + std::string(20, 'x'));
  const size_t length = key - 6 - 1 - 4;
  ASSERT_EQ(static_cast<unsigned char>(damaged[length]) & 0x80, 0x80);
  damaged.replace(length, 4, "\xff\xff\xff\x7f");
  WriteFile(file, damaged);

  // A quarter of a gigabyte, which a small device would not have.
  sqlite3_hard_heap_limit64(64 << 20);
  const std::shared_ptr<void> unlimited(nullptr, [](void*) { sqlite3_hard_heap_limit64(0); });
  const auto store = Open();
  EXPECT_FALSE(store->HasKey("long"));
  values.erase("long");
  for (const auto& [name, value] : values) EXPECT_TRUE(store->GetValue(name) == value) << name;
  EXPECT_THAT(log, HasSubstr("could not be read: long"));
}

/// Gives the number that starts at `at`, of so many bytes, most significant first.
std::uint32_t NumberAt(const std::string& file, size_t at, int bytes) {
  std::uint32_t number = 0;
  for (int each = 0; each < bytes; ++each) number = number << 8 | static_cast<unsigned char>(file[at + each]);
  return number;
}

void PutNumber(std::string& file, size_t at, std::uint32_t number, int bytes) {
  for (int each = bytes - 1; each >= 0; --each, number >>= 8) file[at + each] = static_cast<char>(number & 0xff);
}

/// Where the header gives the file's length in pages.
constexpr size_t kPageCountAt = 28;

/// Appends branch pages that each send every branch on to the next, the last to where the root's first branch went,
/// and sends that branch into them: the first leaf of the table or index is then reached along more paths than a walk
/// could ever follow, all of them well formed.
std::string WithBranchesLoopingBack(std::string file, size_t root) {
  constexpr int kPages = 4;
  constexpr size_t kHeader = 12;
  constexpr char kTableBranches = 0x05;
  const size_t page = root * kPageSize;
  EXPECT_TRUE(root > 0 && (file[page] == kTableBranches || file[page] == 0x02)) << "a page of branches";
  // A branch is a page number, then the table's last rowid under it, or one entry of the index.
  const size_t branch = page + NumberAt(file, page + kHeader, 2);
  const auto head = static_cast<unsigned char>(file[branch + 4]);
  EXPECT_LT(head, 128u) << "a one-byte number";
  const std::string cell = file.substr(branch, 4 + 1 + (file[page] == kTableBranches ? 0 : head));
  const std::uint32_t leaf = NumberAt(file, branch, 4);
  const size_t branches = (kPageSize - kHeader) / (cell.size() + 2);
  const size_t content = kPageSize - branches * cell.size();

  const auto first = static_cast<std::uint32_t>(file.size() / kPageSize) + 1;
  PutNumber(file, branch, first, 4);
  for (int each = 0; each < kPages; ++each) {
    const size_t start = file.size();
    const std::uint32_t next = each + 1 < kPages ? first + each + 1 : leaf;
    file.resize(start + kPageSize, '\0');
    file[start] = file[page];
    PutNumber(file, start + 3, branches, 2);
    PutNumber(file, start + 5, content, 2);
    PutNumber(file, start + 8, next, 4);
    for (size_t at = 0; at < branches; ++at) {
      PutNumber(file, start + kHeader + at * 2, content + at * cell.size(), 2);
      file.replace(start + content + at * cell.size(), cell.size(), cell);
      PutNumber(file, start + content + at * cell.size(), next, 4);
    }
  }
  PutNumber(file, kPageCountAt, first + kPages - 1, 4);
  return file;
}

/// Where the text stands in the schema, on the first page.
size_t InSchema(const std::string& bytes, const std::string& text) {
  const size_t at = bytes.find(text);
  EXPECT_LT(at, kPageSize) << text << " is not in the schema";
  return at;
}

/// Each row of the sound file that SQLite still reads in the damaged one as it reads past a damaged schema: rowid by
/// rowid, from the table alone, by column position.
std::map<std::int64_t, Outside::Row> Readable(const std::string& path,
                                              const std::map<std::string, std::pair<std::int64_t, StoredValue>>& rows) {
  Outside outside(path);
  outside.Query("PRAGMA writable_schema = ON");
  std::map<std::int64_t, Outside::Row> readable;
  for (const auto& [key, row] : rows) {
    const auto read = outside.Query("SELECT * FROM prefs NOT INDEXED WHERE rowid = ?", {row.first});
    if (read && read->size() == 1) readable.emplace(row.first, read->front());
  }
  return readable;
}

TEST_F(SalvageTest, EveryRowThatSQLiteReadsPastADamagedHeaderOrSchemaIsCarriedAndASecondRowOfAKeyIsKept) {
  // Three pages: the schema, the table and its key index.
  const StoredValues small = {
      {"GoldGiftChance", std::int64_t{3}}, {"__KV_deviceId", "5f2c9a7e01b34d68"}, {"isIntoBossFight", std::int64_t{1}}};
  const StoredValues game = GameLike(false);
  StoredValues twoProgresses = game;
  twoProgresses.emplace("PlayerProgress2", "an older progress");
  const auto pageCount = [](size_t pages) {
    return [pages](std::string& bytes) { PutNumber(bytes, kPageCountAt, pages, 4); };
  };
  const auto cut = [](size_t pages) { return [pages](std::string& bytes) { bytes.resize(pages * kPageSize); }; };
  const auto flip = [](const char* text, size_t offset, char bit) {
    return [=](std::string& bytes) { bytes[InSchema(bytes, text) + offset] ^= bit; };
  };
  const std::string indexRecord = fmt::format("index{}{}", kIndex, kTable);
  struct Case {
    const char* name;
    const StoredValues& values;
    std::function<void(std::string&)> damage;
    /// Rows that no longer read at all.
    size_t unreadable;
    /// Whether a row's key was changed in the table, so that the row fails its check.
    bool renamed = false;
  };
  const Case cases[] = {
      {"a page count of 10 for 3 pages", small, pageCount(10), 0},
      {"a page count of 2 for 3 pages", small, pageCount(2), 0},
      {"cut after the table's page", small, cut(2), 0},
      {"cut before the table's last page", game, cut(4), 6},
      {"the index's root page past the end", game, flip(indexRecord.c_str(), indexRecord.size(), 4), 0},
      {"the index's name", game, flip(kIndex, 7, 1), 0},
      {"PRIMARY", game, flip("PRIMARY", 0, 1), 0},
      {"the key column named kuy", game, flip("(key ", 2, 0x10), 0},
      {"two rows under one key, in the table and the index alike", twoProgresses,
       [this](std::string& bytes) {
         for (const char* name : {kTable, kIndex}) bytes[Find(file, bytes, name, "PlayerProgress2") + 14] ^= 1;
       },
       0, true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    fs::remove(file);
    std::string damaged = Sound(each.values);
    if (&each.values == &small) {
      ASSERT_EQ(damaged.size(), 3 * kPageSize);
    }
    each.damage(damaged);
    const support::TempFolder here;
    WriteFile(here / "prefs.db", damaged);
    WriteFile(here / "oracle.db", damaged);
    const auto readable = Readable(here / "oracle.db", rows);
    EXPECT_EQ(readable.size(), rows.size() - each.unreadable);
    // The first row of each key is carried, and another value under it kept under the next numbered key.
    StoredValues expected;
    for (const auto& [rowid, row] : readable) {
      const auto& key = std::get<std::string>(*row.at(0));
      if (!expected.emplace(key, *row.at(1)).second && expected.at(key) != *row.at(1)) {
        expected.emplace(key + ".corrupt-1", *row.at(1));
      }
    }
    if (each.renamed) {
      // The row whose key changed fails its check: the row written under that key is carried, and the other is kept.
      expected = game;
      expected.emplace(std::string(kProgress) + ".corrupt-1", twoProgresses.at("PlayerProgress2"));
    }
    TakeLines();

    KeyValueStore store;
    store.Open(here.Path());
    for (const auto& [key, value] : expected) EXPECT_TRUE(store.GetValue(key) == value) << key;
    const auto held = Outside(here / "prefs.db").Values();
    EXPECT_EQ(held.size(), expected.size()) << "the new file holds what was carried, and nothing else";
    for (const auto& [key, value] : expected) EXPECT_TRUE(held.contains(key) && held.at(key) == value) << key;
    EXPECT_TRUE(ReadFile(here / "prefs.db.damaged-1") == damaged);
    const std::string line = fmt::format("{}", fmt::join(TakeLines(), "\n"));
    for (const auto& [key, value] : expected) EXPECT_THAT(line, HasSubstr(key));
  }
}

TEST_F(SalvageTest, ATableOrIndexWhosePagesLeadBackIntoItselfIsWalkedOnceAndPromptly) {
  StoredValues values;
  for (int row = 0; row < 900; ++row) values.emplace(fmt::format("row {:04}", row), std::string(80, 'r'));
  const std::string sound = Sound(values);
  for (const char* name : {kTable, kIndex}) {
    SCOPED_TRACE(name);
    const std::vector<size_t> roots = PagesOf(file, name, "internal");
    ASSERT_EQ(roots.size(), 1u);
    WriteFile(here / "prefs.db", WithBranchesLoopingBack(sound, roots[0]));
    EXPECT_TRUE(TrueWithin(kPromptly, [&] { return SalvageRows(here / "prefs.db").values == values; }));
    // And the start's own check of the file, before the rescue.
    EXPECT_TRUE(TrueWithin(kPromptly, [&] {
      KeyValueStore store;
      store.Open(here.Path());
      return store.GetValue("row 0000").has_value();
    }));
  }
}

TEST_F(SalvageTest, ASearchForRowsAmongRowidsFarApartEndsPromptly) {
  RunSql("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)");
  std::string insert = "INSERT INTO prefs(rowid, key, value) VALUES";
  for (int row = 0; row < 300; ++row) {
    insert +=
        fmt::format("{}({}, 'row {:03}', '{}')", row ? "," : "", (row + 1) * 1'000'000, row, std::string(80, 'f'));
  }
  RunSql(insert.c_str());
  const std::string sound = *ReadFile(file);
  rows = Outside(file).Rows();
  std::string damaged = sound;
  for (const char* type : {"leaf", "internal"}) {
    for (const size_t page : PagesOf(file, kIndex, type)) damaged = WithGarbageOnPage(damaged, page);
  }
  damaged = WithGarbageOnPage(damaged, PagesOf(file, kTable, "leaf").at(2));
  WriteFile(here / "prefs.db", damaged);
  WriteFile(here / "oracle.db", damaged);
  Outside oracle(here / "oracle.db");
  StoredValues reading;
  for (const auto& [key, row] : rows) {
    if (auto value = oracle.ByRowid(row.first, key)) reading.emplace(key, *value);
  }
  ASSERT_LT(reading.size(), rows.size());
  EXPECT_TRUE(TrueWithin(kPromptly, [&] { return SalvageRows(here / "prefs.db").values == reading; }));
}

/// The pages to damage one at a time: every page, but of the long chain that holds the large value only its first,
/// middle and last page, which stand for the rest.
std::vector<size_t> PagesToDamage(const std::string& path, size_t pages) {
  std::map<std::string, std::vector<size_t>> chains;
  const auto rows = Outside(path).Query("SELECT pageno, path FROM dbstat WHERE pagetype = 'overflow' ORDER BY path");
  for (const Outside::Row& row : rows.value_or(std::vector<Outside::Row>())) {
    const auto& where = std::get<std::string>(*row[1]);
    chains[where.substr(0, where.find('+'))].push_back(std::get<std::int64_t>(*row[0]) - 1);
  }
  std::set<size_t> skipped;
  for (const auto& [start, chain] : chains) {
    if (chain.size() < 8) continue;
    skipped.insert(chain.begin(), chain.end());
    for (const size_t kept : {chain.front(), chain[chain.size() / 2], chain.back()}) skipped.erase(kept);
  }
  std::vector<size_t> damaged;
  for (size_t page = 0; page < pages; ++page) {
    if (!skipped.contains(page)) damaged.push_back(page);
  }
  return damaged;
}

TEST_F(SalvageTest, ADamagedPageCostsOnlyTheRowsThatNoLongerRead) {
  for (const bool largeText : {false, true}) {
    const StoredValues values = GameLike(largeText);
    const std::string sound = Sound(values);
    ASSERT_EQ(rows.size(), values.size());
    const size_t pages = sound.size() / kPageSize;
    const std::vector<size_t> damagedPages = PagesToDamage(file, pages);
    fs::remove(file);

    int progressKept = 0;
    for (const size_t page : damagedPages) {
      SCOPED_TRACE(fmt::format("garbage on page {} of {}", page + 1, pages));
      const support::TempFolder here;
      const std::string damaged = WithGarbageOnPage(sound, page);
      WriteFile(here / "prefs.db", damaged);
      WriteFile(here / "oracle.db", damaged);
      Outside oracle(here / "oracle.db");
      TakeLines();

      KeyValueStore store;
      store.Open(here.Path());
      std::vector<std::string> carried;
      std::vector<std::string> lost;
      size_t failing = 0;
      for (const auto& [key, value] : values) {
        const auto found = store.GetValue(key);
        (found ? carried : lost).push_back(key);
        auto read = oracle.ByKey(key);
        if (!read) read = oracle.ByRowid(rows.at(key).first, key);
        if (read && read != value) {
          // It reads, but not as it was written: its check tells, and it is kept as it reads.
          EXPECT_FALSE(found) << key << " is carried with garbage in it";
          EXPECT_TRUE(store.GetValue(key + ".corrupt-1") == read) << key << " is not kept as it reads";
          ++failing;
        } else if (found || read) {
          EXPECT_TRUE(found == read) << key << " is carried as its row reads";
        }
      }
      progressKept += store.GetValue(kProgress) == values.at(kProgress);

      const auto held = Outside(here / "prefs.db").Values();
      EXPECT_EQ(held.size(), carried.size() + failing) << "the new file holds what was carried, and nothing else";
      for (const std::string& key : carried) EXPECT_TRUE(held.contains(key) && held.at(key) == store.GetValue(key));
      EXPECT_TRUE(ReadFile(here / "prefs.db.damaged-1") == damaged);

      const auto logged = TakeLines();
      const auto line = std::ranges::find_if(
          logged, [&](const std::string& each) { return each.find(here / "prefs.db.damaged-1") != each.npos; });
      ASSERT_NE(line, logged.end());
      if (carried.empty()) continue;
      const size_t lostFrom = line->find("could not be read");
      ASSERT_NE(lostFrom, line->npos) << *line;
      for (const std::string& key : carried) EXPECT_THAT(line->substr(0, lostFrom), HasSubstr(key)) << *line;
      for (const std::string& key : lost) EXPECT_THAT(line->substr(lostFrom), HasSubstr(key)) << *line;
    }
    fmt::print("The progress survived {} of {} single-page damages.\n", progressKept, damagedPages.size());
  }
}

}  // namespace
}  // namespace engine
