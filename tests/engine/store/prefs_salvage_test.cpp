#include "engine/store/prefs_salvage.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fmt/ranges.h>

#include <chrono>
#include <set>
#include <thread>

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

  /// Salvages a copy of the damaged file, and keeps another for an outside reader to judge by.
  SalvagedRows Salvage(const std::string& damaged) {
    WriteFile(here / "prefs.db", damaged);
    WriteFile(here / "oracle.db", damaged);
    return SalvageRows(here / "prefs.db");
  }

  support::TempFolder here;
  std::map<std::string, std::pair<std::int64_t, StoredValue>> rows;
};

TEST_F(SalvageTest, AKeyThatTheTableAndItsIndexGiveApartIsCarriedAsALookupByKeyFindsItAndAsTheTableHoldsIt) {
  const std::string progress = std::get<std::string>(GameLike(false).at(kProgress));
  const std::string flipped = "PlayerProgress2";
  // One bit of the progress's key flipped, in the table's copy or the index's, into a key of its own or one that
  // another row holds.
  struct Case {
    const char* name;
    const char* where;
    bool collides;
    StoredValues carried;
  };
  const Case cases[] = {
      {"in the table", kTable, false, {{kProgress, progress}, {flipped, progress}}},
      {"in the table, onto another key", kTable, true, {{kProgress, progress}, {flipped, "older"}}},
      {"in the index", kIndex, false, {{kProgress, progress}, {flipped, progress}}},
      {"in the index, onto another key", kIndex, true, {{kProgress, progress}, {flipped, "older"}}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    fs::remove(file);
    StoredValues values = {{kProgress, progress}, {"GoldGiftChance", std::int64_t{3}}, {"__KV_login", "l"}};
    if (each.collides) values.emplace(flipped, "older");
    std::string damaged = Sound(values);
    damaged[Find(file, damaged, each.where, kProgress) + flipped.size() - 1] ^= 1;

    const SalvagedRows salvaged = Salvage(damaged);
    Outside oracle(here / "oracle.db");
    EXPECT_TRUE(Says(oracle, "PRAGMA quick_check", "ok"));
    EXPECT_FALSE(Says(oracle, "PRAGMA integrity_check", "ok"));
    if (each.where == kTable) {
      EXPECT_TRUE(oracle.ByKey(kProgress) == StoredValue(progress));
    }

    StoredValues expected = values;
    for (const auto& [key, value] : each.carried) expected.insert_or_assign(key, value);
    EXPECT_TRUE(salvaged.values == expected);
    EXPECT_THAT(salvaged.lost, testing::IsEmpty());
  }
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

/// Appends table pages that each send every one of their branches on to the next, the last to where the root's first
/// branch went, and sends that branch into them: the first leaf is then reached along more paths than a walk could
/// ever follow.
std::string WithBranchesLoopingBack(std::string file, size_t root) {
  constexpr int kPages = 4;
  constexpr int kBranches = 400;
  constexpr size_t kBranchHeader = 12;
  const auto byte = [&](size_t at) { return static_cast<std::uint32_t>(static_cast<unsigned char>(file[at])); };
  const auto putNumber = [&](size_t at, std::uint32_t number, int bytes) {
    for (int each = bytes - 1; each >= 0; --each, number >>= 8) file[at + each] = static_cast<char>(number & 0xff);
  };
  // A branch is a page number, then the last rowid under it.
  const size_t firstPointer = root * kPageSize + kBranchHeader;
  const size_t firstBranch = root * kPageSize + byte(firstPointer) * 256 + byte(firstPointer + 1);
  const std::uint32_t leaf =
      byte(firstBranch) << 24 | byte(firstBranch + 1) << 16 | byte(firstBranch + 2) << 8 | byte(firstBranch + 3);
  const char lastRowid = file[firstBranch + 4];
  EXPECT_LT(byte(firstBranch + 4), 128u) << "the rowid takes one byte";
  const auto first = static_cast<std::uint32_t>(file.size() / kPageSize) + 1;
  putNumber(firstBranch, first, 4);
  for (int page = 0; page < kPages; ++page) {
    const size_t start = file.size();
    file.resize(start + kPageSize, '\0');
    const std::uint32_t next = page + 1 < kPages ? first + page + 1 : leaf;
    const size_t content = kPageSize - kBranches * 5;
    file[start] = 0x05;
    putNumber(start + 3, kBranches, 2);
    putNumber(start + 5, content, 2);
    putNumber(start + 8, next, 4);
    for (int branch = 0; branch < kBranches; ++branch) {
      putNumber(start + kBranchHeader + branch * 2, content + branch * 5, 2);
      putNumber(start + content + branch * 5, next, 4);
      file[start + content + branch * 5 + 4] = lastRowid;
    }
  }
  putNumber(28, first + kPages - 1, 4);
  return file;
}

TEST_F(SalvageTest, ATableWhosePagesLeadBackIntoItselfIsWalkedOnceAndQuickly) {
  StoredValues values;
  for (int row = 0; row < 300; ++row) values.emplace(fmt::format("row {:03}", row), std::string(80, 'r'));
  const std::string sound = Sound(values);
  const std::vector<size_t> root = PagesOf(file, kTable, "internal");
  ASSERT_EQ(root.size(), 1u);
  const std::string damaged = WithBranchesLoopingBack(sound, root[0]);

  // In a child, so that a walk that goes round in circles fails the test instead of holding it up.
  const auto started = std::chrono::steady_clock::now();
  WriteFile(here / "prefs.db", damaged);
  const pid_t child = fork();
  if (child == 0) _exit(SalvageRows(here / "prefs.db").values == values ? 0 : 1);
  int status = -1;
  while (waitpid(child, &status, WNOHANG) == 0 &&
         std::chrono::steady_clock::now() - started < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (kill(child, SIGKILL) == 0) waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every row is carried, well within 5 s";
  fmt::print("Salvaged in {:.1f} ms.\n",
             std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
}

}  // namespace
}  // namespace engine
