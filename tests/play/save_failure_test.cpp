#include <filesystem>

#include "core/progress/merge_progress.h"
#include "engine/base/files.h"
#include "engine/store/key_value_store.h"
#include "tests/play/play_test.h"

namespace game {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::SizeIs;

constexpr const char* kCannotSave = "Progress cannot be saved";

class SaveFailureTest : public play::PlayTest {
 protected:
  static MergeProgress& Progress() { return MergeProgress::Instance(); }
  std::vector<std::string> ToastsSaying(const std::string& text) {
    std::vector<std::string> toasts;
    for (std::string& line : log.TakeInfos()) {
      if (line.starts_with("[Toast]") && line.find(text) != std::string::npos) toasts.push_back(std::move(line));
    }
    return toasts;
  }

  const std::string file = folder / "prefs.db";
};

TEST_F(SaveFailureTest, ASaveWhoseHeaderRefusesWritesIsSetAsideAndTheGameGoesOnInANewFile) {
  // The header byte that names the file format a writer must know; above 2, SQLite treats the file as read-only.
  constexpr size_t kWriteVersionByte = 18;
  SeedProgress(R"({"hasWatchedCartoon": 1, "_guideStat": 3, "beginnerGuideDic": {"7": 1, "8": 1}, "Gems": 7})");
  std::string refusing = engine::ReadFile(file).value();
  refusing[kWriteVersionByte] = 3;
  engine::WriteFile(file, refusing);

  Start();
  game->Wait(9);
  EXPECT_THAT(log.TakeWarnings(), Contains(HasSubstr(file + ".damaged-1")));
  EXPECT_TRUE(engine::ReadFile(file + ".damaged-1") == refusing);
  EXPECT_EQ(Progress().Gems, 7);
  Progress().ChangeGems(5);
  Progress().IncreaseWave();
  Kill();

  Start();
  EXPECT_EQ(Progress().Gems, 12);
  EXPECT_THAT(ToastsSaying(kCannotSave), SizeIs(0));
}

TEST_F(SaveFailureTest, WhenSavingFailsEverySavePointTriesAgainAndThePlayerIsToldOnce) {
  StartPlaying();
  // A folder that takes no new file, as a read-only or full one: the store cannot make its journal.
  const std::string journal = file + "-journal";
  std::filesystem::create_directory(journal);
  Progress().ChangeGems(3);
  Progress().IncreaseWave();
  game->Wait(0.5);
  EXPECT_TRUE(Shows(kCannotSave));
  for (int again = 0; again < 3; ++again) {
    game->Wait(5);
    Progress().IncreaseWave();
  }
  game->Wait(0.5);
  EXPECT_FALSE(Shows(kCannotSave));
  EXPECT_THAT(ToastsSaying(kCannotSave), SizeIs(1));
  EXPECT_THAT(log.TakeErrors(), AllOf(SizeIs(4), Each(HasSubstr("Could not save"))));

  std::filesystem::remove(journal);
  Progress().IncreaseWave();
  EXPECT_FALSE(engine::Prefs().HasUnsavedChanges());
  Kill();
  Start();
  EXPECT_EQ(Progress().Gems, 3);
}

}  // namespace
}  // namespace game
