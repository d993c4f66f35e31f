/*
 * Prepares saves from three depths of the game and judges whether unattended play still makes
 * progress. SeedEra discards the running game and its save before it writes a new one, so it has
 * to come before Start. WavesGoOn then needs a running game: it lets the autoplayer play while a
 * hook on each frame counts the waves that begin, and turns the outcome into an assertion result
 * that carries the game's state.
 */
#include "tests/play/long_play_test.h"

#include <filesystem>

#include "battle/enemies/enemy_manager.h"
#include "core/data/common.h"

namespace play {
namespace {

constexpr const char* kMiddleSave = R"({
  "WaveLevel": 14, "_HighestUpgradeLevel": 11, "_builderLevel": 4, "_spaceLevel": 5, "_Gold": 900, "Gems": 40,
  "Level": 9, "isnew": 0, "hasWatchedCartoon": 1, "_guideStat": 3, "beginnerGuideDic": {"7": 1, "8": 1},
  "_item": [0, 7, 3, 3, 1, 4, 0, 2, 5], "level_Skill_Maps": [{"4": 0, "6": 3, "9": 1, "10": 4, "11": 2}],
  "PurchaseAmount": {"4": 30},
  "InventoryData": {"0": {"Level": 11, "IsAvailable": true}, "1": {"Level": 10, "IsAvailable": true},
                    "2": {"Level": 9, "IsAvailable": true}, "3": {"Level": 4, "IsAvailable": true},
                    "4": {"Level": 4, "IsAvailable": true, "IsInChest": true}}})";

constexpr const char* kLateSave = R"({
  "WaveLevel": 335, "_HighestUpgradeLevel": 44, "_builderLevel": 33, "_spaceLevel": 7, "_Gold": 90000, "Gems": 400,
  "Level": 150, "isnew": 0, "hasWatchedCartoon": 1, "_guideStat": 3, "beginnerGuideDic": {"7": 1, "8": 1},
  "_item": [0, 9, 2, 6, 6, 6, 6, 6, 40], "level_Skill_Maps": [{"33": 0, "34": 1, "35": 4, "40": 3, "44": 2}],
  "InventoryData": {"0": {"Level": 44, "IsAvailable": true}, "1": {"Level": 40, "IsAvailable": true},
                    "2": {"Level": 35, "IsAvailable": true}, "3": {"Level": 34, "IsAvailable": true},
                    "4": {"Level": 33, "IsAvailable": true}}})";

}  // namespace

// Only the presence of the variable counts, so one set to an empty value also selects the soak
// share.
int Share(int everyRun, int soak) { return std::getenv("RAMPART_SOAK") ? soak : everyRun; }

void LongPlayTest::SeedEra(Era era) {
  game.reset();
  ForgetSave();
  // Kill leaves the time of the last run in options.now; this puts the driver's default start time
  // back.
  options.now = drive::DriverOptions().now;
  if (era != Era::New) SeedProgress(era == Era::Middle ? kMiddleSave : kLateSave);
}

int LongPlayTest::Stage() { return game::Common::CM_LevelNow(); }

testing::AssertionResult LongPlayTest::WavesGoOn() {
  const auto fieldIsEmpty = [] { return game::MergeEnemyManager::instance()->Enemies().empty(); };
  int wavesBegun = 0;
  game->afterEachFrame = [&, wasEmpty = fieldIsEmpty()]() mutable {
    // Counts the step from an empty field to one with enemies: exchange yields the previous
    // frame's answer, and the right side then reads the new one. If enemies stand there at the
    // start, the field must first clear before a wave counts.
    wavesBegun += std::exchange(wasEmpty, fieldIsEmpty()) && !wasEmpty;
  };
  autoplay::Autoplayer player(*game, options.seed, {.takesRewards = false});
  const bool goOn = player.PlayUntil([&] { return wavesBegun >= 2; }, 5 * kMinute);
  // The hook refers to local variables, so it must go before this method returns.
  game->afterEachFrame = nullptr;
  if (goOn) return testing::AssertionSuccess();
  engine::Value state = drive::DescribeState(game->Pixels(), game->ErrorCount());
  state.Erase("texts");
  state.Find("progress")->Erase("_taskdb");
  return testing::AssertionFailure() << "the waves have stopped: " << engine::ToJson(state);
}

}  // namespace play
