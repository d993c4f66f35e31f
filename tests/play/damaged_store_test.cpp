#include <sqlite3.h>

#include <random>

#include "core/progress/merge_progress.h"
#include "engine/base/files.h"
#include "engine/store/key_value_store.h"
#include "tests/play/play_test.h"

namespace game {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;

constexpr size_t kPageSize = 4096;

class DamagedStoreTest : public play::PlayTest {
 protected:
  static MergeProgress& Progress() { return MergeProgress::Instance(); }

  /// The page, counting from 1, that the query on the save's own file names.
  int PageOf(const char* query) const {
    sqlite3* database = nullptr;
    sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(database, query, -1, &row, nullptr);
    const int page = sqlite3_step(row) == SQLITE_ROW ? sqlite3_column_int(row, 0) : 0;
    sqlite3_finalize(row);
    sqlite3_close(database);
    return page;
  }

  /// Overwrites the page with garbage.
  void Damage(int page) const {
    ASSERT_GT(page, 0);
    std::string bytes = engine::ReadFile(file).value();
    std::mt19937 garbage(page);
    for (size_t at = (page - 1) * kPageSize; at < page * kPageSize; ++at) bytes[at] = static_cast<char>(garbage());
    engine::WriteFile(file, bytes);
  }

  /// The page, counting from 1, that holds the root of the key index.
  int IndexPage() const { return PageOf("SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'"); }

  std::string PageBytes(const std::string& bytes, int page) const {
    return bytes.substr((page - 1) * kPageSize, kPageSize);
  }

  /// After a kill, the next start finds the 5 gems the run added to 17 and the gift chance of 3, and says nothing.
  void ExpectTheRunKeptAfterAKill() {
    Kill();
    Start();
    EXPECT_EQ(Progress().Gems, 22);
    EXPECT_EQ(engine::Prefs().GetInt("GoldGiftChance"), 3);
    EXPECT_THAT(log.TakeWarnings(), testing::IsEmpty());
  }

  const std::string file = folder / "prefs.db";
};

TEST_F(DamagedStoreTest, ADamagedPageOutsideTheProgressLeavesThePlayerWhereTheyWere) {
  SeedProgress(R"({"hasWatchedCartoon": 1, "_guideStat": 3, "beginnerGuideDic": {"7": 1, "8": 1},
                   "_Gold": 4321.0, "Gems": 17, "WaveLevel": 6})");
  SeedPref("GoldGiftChance", 3);
  // The key index: every row still reads, but the file no longer passes its check.
  Damage(PageOf("SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'"));

  Start();
  EXPECT_EQ(Progress().Gold(), 4321);
  EXPECT_EQ(Progress().Gems, 17);
  EXPECT_EQ(Progress().getVirtual60Level(), 6);
  EXPECT_THAT(log.TakeWarnings(), Contains(AllOf(HasSubstr(file + ".damaged-1"), HasSubstr("PlayerProgress3"))));
  Kill();

  Start();
  EXPECT_EQ(Progress().Gold(), 4321);
  EXPECT_EQ(Progress().getVirtual60Level(), 6);
  EXPECT_EQ(engine::Prefs().GetInt("GoldGiftChance"), 3);
}

TEST_F(DamagedStoreTest, AProgressThatReadsGarbledIsKeptUnderANumberedKeyAndTheRestGoesOn) {
  // Long enough to run over into pages of its own.
  std::string turrets;
  for (int pad = 0; pad < 600; ++pad) turrets += fmt::format(R"({}"Pad{:03}": {})", pad ? "," : "", pad, pad % 9 + 1);
  SeedProgress(fmt::format(R"({{"Gems": 17, "TurretData": {{{}}}}})", turrets));
  SeedPref("GoldGiftChance", 3);
  std::string sound;
  {
    engine::KeyValueStore seeded;
    seeded.Open(folder.Path());
    sound = seeded.GetString(MergeProgress::kStoreKey);
  }
  // The last page of its text: what points on from there is not followed, so the text reads, garbled.
  Damage(PageOf("SELECT pageno FROM dbstat WHERE name = 'prefs' AND pagetype = 'overflow' ORDER BY path DESC"));

  Start();
  EXPECT_EQ(Progress().Gems, 0);
  // The check of its bytes tells before the game reads it.
  EXPECT_THAT(log.TakeWarnings(), Contains(AllOf(HasSubstr(file + ".damaged-1"),
                                                 HasSubstr("a row that fails its check kept under: PlayerProgress3"))));
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(HasSubstr("The game started afresh")));
  const std::string kept = engine::Prefs().GetString("PlayerProgress3.corrupt-1");
  EXPECT_EQ(kept.size(), sound.size());
  EXPECT_NE(kept, sound);
  EXPECT_EQ(kept.substr(0, 1000), sound.substr(0, 1000));
  EXPECT_EQ(engine::Prefs().GetInt("GoldGiftChance"), 3);
}

TEST_F(DamagedStoreTest, AKeyIndexOneSaveBehindItsTableIsWrittenAnewAndSavingGoesOn) {
  SeedProgress(R"({"hasWatchedCartoon": 1, "_guideStat": 3, "beginnerGuideDic": {"7": 1, "8": 1}, "Gems": 9})");
  SeedPref("GoldGiftChance", 3);
  const std::string before = engine::ReadFile(file).value();
  SeedProgress(R"({"hasWatchedCartoon": 1, "_guideStat": 3, "beginnerGuideDic": {"7": 1, "8": 1}, "Gems": 17,
                   "WaveLevel": 6})");
  // The last save's write of the index never reached the disk.
  std::string behind = engine::ReadFile(file).value();
  const int index = IndexPage();
  behind.replace((index - 1) * kPageSize, kPageSize, PageBytes(before, index));
  engine::WriteFile(file, behind);

  Start();
  EXPECT_EQ(Progress().Gems, 17);
  EXPECT_THAT(log.TakeWarnings(), Contains(AllOf(HasSubstr(file + ".damaged-1"), HasSubstr("missing from index"))));
  Progress().ChangeGems(5);
  Progress().IncreaseWave();
  EXPECT_FALSE(engine::Prefs().HasUnsavedChanges());
  Kill();

  Start();
  EXPECT_EQ(Progress().Gems, 22);
}

TEST_F(DamagedStoreTest, ASaveThatMeetsDamageInPlayWritesEverythingTheGameHoldsIntoANewFile) {
  SeedProgress(R"({"hasWatchedCartoon": 1, "_guideStat": 3, "beginnerGuideDic": {"7": 1, "8": 1}, "Gems": 17})");
  SeedPref("GoldGiftChance", 3);
  StartPlaying();
  // The disk damages the file under the running game.
  Damage(IndexPage());
  const std::string damaged = engine::ReadFile(file).value();
  Progress().ChangeGems(5);
  Progress().IncreaseWave();
  EXPECT_FALSE(engine::Prefs().HasUnsavedChanges());
  EXPECT_THAT(log.TakeWarnings(),
              Contains(AllOf(HasSubstr(file + ".damaged-1"), HasSubstr("turned out to be damaged"))));
  EXPECT_TRUE(engine::ReadFile(file + ".damaged-1") == damaged);
  ExpectTheRunKeptAfterAKill();
}

TEST_F(DamagedStoreTest, AVeteranWhoseSaveNoLongerReadsGoesOnFromTheLastGoodCopy) {
  SeedProgress(R"({"hasWatchedCartoon": 1, "_guideStat": 3, "beginnerGuideDic": {"7": 1, "8": 1}, "Gems": 17,
                   "WaveLevel": 6})");
  SeedPref("GoldGiftChance", 3);
  StartPlaying();
  Quit();
  ASSERT_TRUE(std::filesystem::exists(file + ".last-good"));
  const std::string sound = engine::ReadFile(file).value();
  const auto flipped = [&](size_t at) {
    std::string bytes = sound;
    bytes.at(at) ^= 1;
    return bytes;
  };
  // SQLite cannot read past the header's magic; the progress's text no longer parses, which SQLite cannot see.
  const std::pair<const char*, std::string> damages[] = {
      {"magic", flipped(0)},
      {"progress text", flipped(sound.find(R"("Gems":)") + 6)},
  };
  for (const auto& [name, damaged] : damages) {
    SCOPED_TRACE(name);
    engine::WriteFile(file, damaged);
    Start();
    EXPECT_EQ(Progress().Gems, 17);
    EXPECT_EQ(Progress().getVirtual60Level(), 6);
    EXPECT_EQ(engine::Prefs().GetInt("GoldGiftChance"), 3);
    EXPECT_THAT(log.TakeWarnings(), Contains(HasSubstr(file + ".last-good")));
    Kill();
    engine::WriteFile(file, sound);
  }
}

TEST_F(DamagedStoreTest, AHeaderThatRefusesWritesSetUnderTheRunningGameIsWrittenAnewAtTheNextSave) {
  constexpr size_t kWriteVersionByte = 18;
  SeedProgress(R"({"hasWatchedCartoon": 1, "_guideStat": 3, "beginnerGuideDic": {"7": 1, "8": 1}, "Gems": 17})");
  SeedPref("GoldGiftChance", 3);
  StartPlaying();
  std::string refusing = engine::ReadFile(file).value();
  refusing[kWriteVersionByte] = 3;
  engine::WriteFile(file, refusing);
  Progress().ChangeGems(5);
  Progress().IncreaseWave();
  EXPECT_FALSE(engine::Prefs().HasUnsavedChanges());
  EXPECT_THAT(log.TakeWarnings(), Contains(AllOf(HasSubstr(file + ".damaged-1"), HasSubstr("refuses writes"))));
  EXPECT_TRUE(engine::ReadFile(file + ".damaged-1") == refusing);
  ExpectTheRunKeptAfterAKill();
}

}  // namespace
}  // namespace game
