#include "battle/enemies/enemy_manager.h"
#include "core/data/csv_data.h"
#include "tests/ui/offers_test.h"
#include "ui/screens/spin_wheel.h"

namespace game {
namespace {

struct Prize {
  std::string name;
  /// The sector's value in the spin table.
  std::string value;
  /// Whether the prize has reached the player, from what they had after paying for the spin.
  std::function<bool(const MergeProgress& before)> arrived;
};

MergeProgress& Now() { return MergeProgress::Instance(); }

int TurretsOfLevel(int level, const MergeProgress& progress = Now()) {
  int count = 0;
  for (const auto& [slot, data] : progress.InventoryData) count += data.Level == level;
  return count;
}

class SpinKillTest : public OffersTest, public testing::WithParamInterface<Prize> {
 protected:
  /// Only the first sector can win, and it holds this prize.
  static void Rig(const std::string& value) {
    CSV& table = const_cast<CSV&>(CSVData::spindata());
    for (int sector = 0; sector < FormSpin::kSectors; ++sector) {
      table.setString(sector + 1, "weight", sector == 0 ? "1" : "0");
    }
    table.setString(1, "value", value);
  }
};

TEST_P(SpinKillTest, AKillInMidSpinLosesNeitherThePrizeNorThePrice) {
  constexpr double kIntoTheSpin = 1.5;
  Begin();
  Rig(GetParam().value);
  Tap("SpinCell");
  Tap("GemButton", kIntoTheSpin);
  ASSERT_TRUE(FormBase::FindForm("FormDraw")->GetComponent<FormSpin>()->drawing());
  const MergeProgress before = Progress();
  Kill();

  StartPlaying();
  MergeEnemyManager::instance()->StopSpawn();
  game->Wait(kSettle);
  EXPECT_EQ(Progress().Gems, before.Gems + (GetParam().name == "gems" ? 7 : 0)) << "the spin stays paid for";
  EXPECT_TRUE(GetParam().arrived(before));

  // Once handed over it is owed no more, and the next save point keeps it.
  for (const std::string& form : drive::Forms()) FormBase::CloseForm(form);
  game->Wait(kSettle);
  const MergeProgress paid = Progress();
  Restart();
  game->Wait(kSettle);
  EXPECT_EQ(Progress().Gems, paid.Gems);
  EXPECT_EQ(Progress().Gold(), paid.Gold());
  EXPECT_EQ(TurretsOfLevel(4), TurretsOfLevel(4, paid));
  EXPECT_FALSE(IsOpen("FormRewards"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfPrize, SpinKillTest,
    testing::Values(
        Prize{"coins", "0|250|0|0", [](const MergeProgress& before) { return Now().Gold() == before.Gold() + 250; }},
        Prize{"gems", "1|7|0|0", [](const MergeProgress&) { return true; }},
        Prize{"turrets", "2|4|2|0", [](const MergeProgress&) { return TurretsOfLevel(4) == 2; }},
        Prize{"lootBoxes", "3|2|0|0", [](const MergeProgress&) { return bool(FormBase::FindForm("FormRewards")); }},
        Prize{"boostTime", "4|2|90|0",
              [](const MergeProgress& before) { return Now().AutoMergeTime > before.AutoMergeTime + 80; }}),
    [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace game
