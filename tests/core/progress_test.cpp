/*
 * Checks how saved progress is read, repaired and changed: damaged saves, coins and gems, player
 * levels, the sign-in cycle and the daily reset. Each test stores a JSON text through Load and
 * works on the progress made from it. Events are heard through subscriptions, and days pass by
 * moving the wall clock, which starts at noon on 15 January 2030.
 */
#include "core/data/common.h"
#include "core/data/csv_data.h"
#include "core/progress/merge_progress.h"
#include "engine/store/key_value_store.h"
#include "support/engine_test.h"

namespace game {
namespace {

using testing::ElementsAre;

class ProgressTest : public support::EngineTest {
 protected:
  // The text has to be stored before the test's first call of Instance, which builds the progress
  // from it.
  static MergeProgress& Load(const std::string& json) {
    engine::Prefs().SetString(MergeProgress::kStoreKey, json);
    return MergeProgress::Instance();
  }
};

TEST_F(ProgressTest, ShortNullAndOutOfRangeMembersReadAsDefaultsAndGrowOnAWrite) {
  MergeProgress& progress =
      Load(R"({"mapInfo": null, "_skillLevel": [4], "level_Skill_Maps": [{"7": 9}], "_dbTime": null,
      "continentIndex": -3, "InventoryData": {"0": {"Level": 900}}, "_HighestUpgradeLevel": 60, "_builderLevel": 40,
      "WaveLevel": -2, "_waveLevel": 9, "_taskdb": [0, 1], "PurchaseAmount": null})");
  EXPECT_EQ(progress.IsMapGot(1), 1);
  EXPECT_EQ(progress.skillLevel()[0], 4);
  EXPECT_EQ(progress.skillLevel()[5], 1);
  EXPECT_FALSE(progress.getSkill(7));
  // Levels above the limits are cut back: 900 and 60 to 45, and a builder of 40 to 33. A stage of
  // -2 is raised to 1.
  EXPECT_EQ(progress.GetInventorySlotData(0).Level, 45);
  EXPECT_EQ(progress.GetInventorySlotData(1), InventorySlotData());
  EXPECT_EQ(progress.HighestUpgradeLevel(), 45);
  EXPECT_EQ(progress.builderLevel(), 33);
  EXPECT_EQ(progress.getVirtual60Level(), 1);
  // The stored list has two entries, yet index 499 can be read and holds 0, so the sum is 1 + 0.
  EXPECT_EQ(progress.taskdb()[1] + progress.taskdb().at(499), 1);

  // Maps count from 1, so map 3 is the third entry. The write also turns the null member into a
  // full list, with map 1 owned by default.
  progress.SetMapInfo(3, 1);
  progress.SetSkill(7, Skill::eType::eThunder);
  EXPECT_EQ(engine::ToJson(engine::ToValue(progress)["mapInfo"]), "[1,0,1,0,0,0]");
  EXPECT_EQ(progress.getSkill(7)->name(), "THUNDER");
}

TEST_F(ProgressTest, CoinsStopAtZeroButGemsDoNot) {
  MergeProgress& progress = Load(R"({"_Gold": 30, "Gems": 3})");
  std::vector<float> heard;
  MergeProgress::GoldChanged.Subscribe(nullptr, [&](float before, float after) { heard = {before, after}; });
  progress.ChangeGold(-50);
  progress.ChangeGems(-5);
  // Listeners get the balance after the stop at zero, 30 to 0, and not the -20 of plain
  // subtraction.
  EXPECT_THAT(heard, ElementsAre(30, 0));
  EXPECT_EQ(progress.Gems, -2);

  // With this flag on, even a spend fills the coins to the largest float. The flag is static, so
  // it is put back right after the call.
  Common::CM_DEBUG = true;
  progress.ChangeGold(-10);
  Common::CM_DEBUG = false;
  EXPECT_EQ(progress.Gold(), std::numeric_limits<float>::max());
}

TEST_F(ProgressTest, AMergeRaisesOnePlayerLevelAtMost) {
  MergeProgress& progress = Load(R"({"XP": 1000})");
  std::string heard;
  MergeProgress::PlayerLevelUp.Subscribe(nullptr, [&](int level) { heard += fmt::format("level{} ", level); });
  MergeProgress::XPGained.Subscribe(nullptr, [&](int xp) { heard += fmt::format("xp{} ", xp); });
  progress.AddXP(5, true);
  // The cost of level 1 is taken off once, however much XP remains. A merge at level 5 earns the
  // XP of row 4, and the level event comes both before and after the XP event.
  const int left = 1000 + CSVData::mechadata().getInt(4, "merge_exp") - CSVData::leveldata().getInt(1, "level_up_exp");
  EXPECT_EQ(heard, fmt::format("level2 xp{} level2 ", left));
}

TEST_F(ProgressTest, TheSignInCycleStartsOverTheDayAfterTheSeventh) {
  MergeProgress& progress = Load(R"({"_signdays": 7, "signInTime": "2030-01-15T08:00:00.000Z"})");
  EXPECT_EQ(progress.signdays(), 7);
  // Noon plus 13 hours is one o'clock the next morning, so the day has changed although less than
  // 24 hours have passed.
  Time::JumpWallClock(13 * 3600);
  EXPECT_EQ(progress.signdays(), 0);
  EXPECT_FALSE(progress.canSignIn());
}

TEST_F(ProgressTest, TheDailyResetRunsOnceADayAndSparesLastingTasks) {
  MergeProgress& progress = Load(R"({"_dbTime": "15.01.2030", "spintimes": 0, "_tdADS": 4})");
  const int daily = CSVData::taskdata().getrowbykey("type", "0");
  const int lasting = CSVData::taskdata().getrowbykey("type", "1");
  progress.taskdb()[daily] = progress.taskdb()[lasting] = 1;
  // The saved text names the same day but in another form than the one written back, and the reset
  // still runs: spins return to 3 and the ad count to 0.
  progress.SetDbTime(Time::LocalNow());
  EXPECT_EQ(engine::ToValue(progress)["_dbTime"].AsString(), "01/15/2030 12:00:00 PM");
  EXPECT_EQ(progress.spintimes, 3);
  EXPECT_EQ(progress.tdADS, 0);
  EXPECT_EQ(progress.taskdb()[daily], 0);
  EXPECT_EQ(progress.taskdb()[lasting], 1);

  progress.spintimes = 1;
  // Eleven hours after noon it is 23:00 on the same day, so the spins stay at 1. One more hour
  // reaches midnight, and newer moves on to 2.
  Time::JumpWallClock(11 * 3600);
  progress.SetDbTime(Time::LocalNow());
  EXPECT_EQ(progress.spintimes, 1);
  Time::JumpWallClock(3600);
  progress.SetDbTime(Time::LocalNow());
  EXPECT_EQ(progress.newer(), 2);
}

}  // namespace
}  // namespace game
