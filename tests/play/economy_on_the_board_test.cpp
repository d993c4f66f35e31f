/*
 * Starts the game from seeded saves and checks how the board and its economy answer: turrets,
 * pads, gifts, gold and the income figure. Each test seeds before it starts the game and only then
 * reaches for the managers' instances, since the start is what reads the save. From there it acts
 * on the game's own objects and reads the result from the pads or the progress.
 */
#include "battle/board/board_slot.h"
#include "battle/board/buy_button.h"
#include "battle/board/turret_instance.h"
#include "battle/board/turret_pad.h"
#include "battle/enemies/damageable.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/merge_enemy.h"
#include "battle/turrets/merge_turret.h"
#include "core/boot/game_main.h"
#include "core/boot/level_switch.h"
#include "core/data/common.h"
#include "core/economy/material.h"
#include "core/economy/pads.h"
#include "core/economy/reward_manager.h"
#include "core/economy/turbo_managers.h"
#include "core/progress/merge_progress.h"
#include "tests/play/play_test.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class EconomyOnTheBoardTest : public play::PlayTest {
 protected:
  static MergeProgress& Progress() { return MergeProgress::Instance(); }

  // The levels keep the order of the occupied pads, so a test can also tell which turret changed.
  static std::vector<int> Turrets() {
    std::vector<int> levels;
    for (const auto& pad : OccupiedPads()) levels.push_back(pad->ActiveTurret->Level());
    return levels;
  }

  // Counts pads whose object is active, whether or not a turret stands on them.
  static auto OpenPads() {
    return std::ranges::count_if(TurretManager::instance()->Turretbases(),
                                 [](const auto& pad) { return pad->GetObject().IsActive(); });
  }
};

TEST_F(EconomyOnTheBoardTest, ASavedBoardComesBackAndUpgradesChangeIt) {
  SeedProgress(R"({"WaveLevel": 12, "_spaceLevel": 3, "_builderLevel": 2, "_item": [0, 4, 3], "InventoryData": {
      "1": {"Level": 2, "IsAvailable": true}, "3": {"Level": 5, "IsAvailable": true}}})");
  StartPlaying();
  EXPECT_THAT(Turrets(), ElementsAre(2, 5));
  EXPECT_EQ(OpenPads(), 8);
  EXPECT_EQ(BuyTurretButton::instance->Price(), 32);
  EXPECT_GT(RewardManager::instance()->GetTotalGoldPerSecond(), 0);
  EXPECT_TRUE(GameMain::instance()->toolsTip->IsActiveSelf());

  // The builder upgrade lifts the level 2 turret to 3 and leaves the level 5 one as it is; the
  // space upgrade opens a ninth pad.
  Common::UpgradeBuilder(Material::kBuilder);
  Common::UpgradeBuilder(Material::kSpace);
  game->Wait(1);
  EXPECT_FALSE(GameMain::instance()->toolsTip->IsActiveSelf());
  // The first pass checks the running game and the second the game after a restart, which shows
  // that both upgrades were saved.
  for (int start = 0; start < 2; ++start, Restart()) {
    EXPECT_THAT(Turrets(), ElementsAre(3, 5));
    EXPECT_EQ(OpenPads(), 9);
  }
}

TEST_F(EconomyOnTheBoardTest, TheSavedMapIsShownOrTheNearestThereIs) {
  // Pairs of saved and shown map: -4 is below the range and gives 1, 5 stays, and 99 is above it
  // and gives 6.
  for (const auto& [saved, shown] : {std::pair(-4, 1), {5, 5}, {99, 6}}) {
    SeedProgress(fmt::format(R"({{"_currentMapNuB": {}}})", saved));
    Start();
    // Maps count from 1, and the step inside the comparison moves the number on with the list, so
    // every map but the shown one must be inactive.
    for (int map = 1; const Ref<Level>& each : LevelSwitch::instance->levelList) {
      EXPECT_EQ(each->GetObject().IsActive(), map++ == shown);
    }
    Kill();
  }
}

TEST_F(EconomyOnTheBoardTest, GiftsWaitForAFreePadAlsoWithAirGiftsOff) {
  SeedPref("__file__config.json", R"({"useAirGift": false})");
  StartPlaying();
  // Six level 1 gifts fill the six open pads, so the level 2 gift finds no room and has to wait.
  Common::AddMechaByLevel(1, 6);
  Common::AddMechaByLevel(2, 1);
  game->Wait(5);
  EXPECT_THAT(Turrets(), ElementsAre(1, 1, 1, 1, 1, 1));
  OccupiedPads().front()->Slot().Empty();
  game->Wait(0.6);
  // The order is left open, since the test only asks that the waiting gift arrives, not on which
  // pad.
  EXPECT_THAT(Turrets(), UnorderedElementsAre(1, 1, 1, 1, 1, 2));
}

TEST_F(EconomyOnTheBoardTest, AKillPaysOnceAMergeGivesExperienceAndTheFenceBreaks) {
  SeedProgress(R"({"WaveLevel": 7, "_HighestUpgradeLevel": 3, "_Gold": 0})");
  StartPlaying();
  const auto waves = MergeEnemyManager::instance();
  ASSERT_TRUE(WaitUntil([&] { return !waves->Enemies().empty(); }));
  Damageable& health = waves->Enemies().front()->GetDamageable();
  // A hit that leaves the enemy alive must pay nothing.
  health.justDamage(1);
  EXPECT_EQ(Progress().Gold(), 0);
  // Takes exactly the life that is left, which kills; the further hit on the dead enemy must not
  // pay the 6 gold a second time.
  health.justDamage(health.CurrentLife);
  health.justDamage(1);
  EXPECT_EQ(Progress().Gold(), 6);

  IMergeTurretInstance::invokeMergeIntoLevel(2);
  EXPECT_GT(Progress().XP, 0);
  // The save seeds no turrets to hold the wave back, so the fight is left to run until it ends.
  EXPECT_TRUE(WaitUntil([&] { return !waves->IsFighting(); }, 120));
}

TEST_F(EconomyOnTheBoardTest, AMergeNeverLowersTheFireFigure) {
  // Two robots beside the pair, small enough that the sum still shows a single unit.
  SeedProgress(R"({"_HighestUpgradeLevel": 45, "InventoryData": {"4": {"Level": 3, "IsAvailable": true},
      "5": {"Level": 12, "IsAvailable": true}}})");
  StartPlaying();
  const std::vector<Ref<MergeTurretBase>>& pads = TurretManager::instance()->Turretbases();
  const RewardManager& rewards = *RewardManager::instance();
  // Puts one robot's damage through the reward conversion, so that the pair and the merged robot
  // are compared in the same unit.
  const auto robotFigure = [&](const MergeTurretBase& pad) {
    return rewards.GetCoinReward(pad.ActiveTurret->DamagePerSecond());
  };
  for (const bool boosted : {false, true}) {
    // Stops one short of the highest level, because each round merges into level + 1.
    for (int level = 1; level < Common::kMaxTurretLevel; ++level) {
      // Either robot of the pair may be the one dragged, and the board adds its pads up in order.
      for (const auto& [from, to] : {std::pair(0, 1), std::pair(1, 0)}) {
        SCOPED_TRACE(fmt::format("level {}, pad {} onto {}, boosted {}", level, from, to, boosted));
        pads[from]->Slot().Fill(level);
        pads[to]->Slot().Fill(level);
        FireTurboManager::instance()->IsDoubled = boosted;
        const float pair = robotFigure(*pads[from]) + robotFigure(*pads[to]);
        const float board = rewards.GetTotalGoldPerSecond();
        CompleteMerge(pads[from]->Slot(), pads[to]->Slot(), level + 1);
        // Set again so that the figures before and after are read under the same boost, whatever
        // the merge did to the flag.
        FireTurboManager::instance()->IsDoubled = boosted;
        ASSERT_EQ(pads[to]->ActiveTurret->Level(), level + 1);
        EXPECT_GT(robotFigure(*pads[to]), pair);
        // Equality is allowed here, unlike for the robot alone, because a small gain may be lost
        // to rounding in the board's sum.
        EXPECT_GE(rewards.GetTotalGoldPerSecond(), board);
        // Clears the target for the next round, while the robots on pads 4 and 5 stay.
        pads[to]->Slot().Empty();
      }
    }
  }
}

}  // namespace
}  // namespace game
