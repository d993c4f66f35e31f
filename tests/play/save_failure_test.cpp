#include <filesystem>
#include <optional>

#include "core/progress/merge_progress.h"
#include "engine/base/files.h"
#include "engine/store/key_value_store.h"
#include "tests/engine/store/store_test.h"
#include "tests/play/play_test.h"
#include "tools/storage/player_pref_field.h"

namespace game {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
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

  /// Starts on a folder that takes no writes, as a read-only one, and passes a save point under the loading panel:
  /// the player puts the game aside for a moment.
  void StartWhereSavingFails() {
    readOnly.emplace(folder.Path());
    Start();
    game->Wait(1);
    game->SetPaused(true);
    game->SetPaused(false);
    EXPECT_THAT(log.TakeErrors(), AllOf(Not(IsEmpty()), Each(HasSubstr("Could not save"))));
  }

  /// Save points in play fail too, and tell nothing new.
  void ExpectToldOnce() {
    for (int again = 0; again < 3; ++again) {
      game->Wait(3);
      Progress().IncreaseWave();
    }
    EXPECT_THAT(ToastsSaying(kCannotSave), SizeIs(1));
    EXPECT_THAT(log.TakeErrors(), AllOf(SizeIs(3), Each(HasSubstr("Could not save"))));
  }

  std::optional<engine::store_test::WritesRefused> readOnly;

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

TEST_F(SaveFailureTest, WhenSavingFailsFromTheStartThePlayerIsToldOnceTheLoadingPanelHasGone) {
  // The panel fades away 8 s after the start.
  constexpr double kStillLoading = 6.8;
  SeedProgress(R"({"hasWatchedCartoon": 1, "_guideStat": 3, "beginnerGuideDic": {"7": 1, "8": 1}, "Gems": 4})");
  StartWhereSavingFails();
  game->Wait(kStillLoading);
  EXPECT_THAT(ToastsSaying(kCannotSave), IsEmpty()) << "under the loading panel";
  ASSERT_TRUE(WaitUntil([] { return Shows(kCannotSave); }, 1));
  ExpectToldOnce();
  EXPECT_EQ(Progress().Gems, 4);
}

TEST_F(SaveFailureTest, OnAFirstRunThePlayerIsToldOnceTheComicHasGone) {
  // The panel hands over to the comic 7 s after the start; the comic stays until it is read or skipped.
  constexpr double kReadingTheComic = 10;
  StartWhereSavingFails();
  game->Wait(kReadingTheComic);
  EXPECT_THAT(ToastsSaying(kCannotSave), IsEmpty()) << "under the comic";
  game->TapButton("CartoonManager.SkipCartoon");
  ASSERT_TRUE(WaitUntil([] { return Shows(kCannotSave); }, 3));
  ExpectToldOnce();
}

/// A save that comes while the services start, before the loading panel exists: the cash shop's, which saves the
/// progress, or one of a flag.
struct EarlySave {
  std::string name;
  void (*save)();
};

void PrintTo(const EarlySave& early, std::ostream* out) { *out << early.name; }

/// With a veteran's save, or on a first run.
class EarlySaveTest : public SaveFailureTest, public testing::WithParamInterface<std::tuple<EarlySave, bool>> {};

TEST_P(EarlySaveTest, ThePlayerIsToldOnceTheLoadingAndTheComicHaveGone) {
  // The panel lifts 8 s after the start, or hands over to the comic at 7 s, which stays until it is read or skipped.
  constexpr double kStillLoading = 7.8;
  constexpr double kReadingTheComic = 10;
  const auto& [early, veteran] = GetParam();
  if (veteran) SeedProgress(R"({"hasWatchedCartoon": 1, "_guideStat": 3, "beginnerGuideDic": {"7": 1, "8": 1}})");
  readOnly.emplace(folder.Path());
  bool saved = false;
  const engine::LogSink servicesStart([&](engine::LogLevel, std::string_view line) {
    if (line.find("CashShopManager Initialize") == std::string_view::npos) return;
    saved = true;
    early.save();
  });
  Start();
  ASSERT_TRUE(saved);
  EXPECT_THAT(log.TakeErrors(), AllOf(Not(IsEmpty()), Each(HasSubstr("Could not save"))));
  game->Wait(veteran ? kStillLoading : kReadingTheComic);
  EXPECT_THAT(ToastsSaying(kCannotSave), IsEmpty()) << (veteran ? "under the loading panel" : "under the comic");
  if (!veteran) game->TapButton("CartoonManager.SkipCartoon");
  ASSERT_TRUE(WaitUntil([] { return Shows(kCannotSave); }, veteran ? 0.5 : 3));
  ExpectToldOnce();
}

INSTANTIATE_TEST_SUITE_P(
    Saves, EarlySaveTest,
    testing::Combine(testing::Values(EarlySave{"TheCashShops", [] { MergeProgress::Save(); }},
                                     EarlySave{"AFlags", [] { tools::PlayerPrefUtil::SetBoolean("EarlyFlag", true); }}),
                     testing::Bool()),
    [](const auto& test) {
      return std::get<0>(test.param).name + (std::get<1>(test.param) ? "OnAVeteransStart" : "OnAFirstRun");
    });

}  // namespace
}  // namespace game
