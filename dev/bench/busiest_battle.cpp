/*
 * Sets up a heavy, repeatable battle for measuring. The constructor writes a late-game save,
 * starts the game on it with a fixed seed, lets it load, places a standing wave and runs warm-up
 * frames. After that each Step simulates one frame and casts a skill at regular intervals.
 */
#include "bench/busiest_battle.h"

#include "battle/enemies/damageable.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/merge_enemy.h"
#include "battle/skills/skill_console.h"
#include "battle/turrets/merge_turret.h"
#include "core/progress/merge_progress.h"
#include "engine/store/key_value_store.h"

namespace bench {
namespace {

using namespace game;

constexpr int kPads = 12, kTopLevel = 45, kWaveSize = 10, kLanes = 5, kTutorialSteps = 15;

void SeedLateGame(const std::string& folder) {
  engine::Value board, taught;
  for (int slot = 0; slot < kPads; ++slot)
    board.Set(std::to_string(slot), engine::ToValue(InventorySlotData{kTopLevel, true}));
  for (int step = 0; step < kTutorialSteps; ++step) taught.Set(std::to_string(step), 1);
  engine::Value progress = *engine::ParseJson(R"({
    "WaveLevel": 60, "_HighestUpgradeLevel": 45, "_builderLevel": 33, "_spaceLevel": 7, "_Gold": 1e6, "Gems": 500,
    "hasWatchedCartoon": 1, "_guideStat": 3, "isnew": 0, "isnoads": 1, "userLevel": 1,
    "TurboDueTimeFireX2": "2030-01-15T12:50:00.000Z", "TurboDueTimeCoinX2": "2030-01-15T12:50:00.000Z"})");
  progress.Set("InventoryData", board);
  progress.Set("beginnerGuideDic", taught);

  engine::KeyValueStore store;
  store.Open(folder);
  store.SetString(MergeProgress::kStoreKey, ToJson(progress));
  store.Save();
}

}  // namespace

BusiestBattle::BusiestBattle() {
  constexpr int kLoadingSeconds = 13, kWarmUpFrames = 600;
  SeedLateGame(_folder.Path());
  _game = std::make_unique<drive::Driver>(drive::DriverOptions{.game = {.dataFolder = _folder.Path()}, .seed = 1});
  // The save must be complete before the driver is made on its folder, and loading must be over
  // before the wave is placed.
  _game->Wait(kLoadingSeconds);
  BringOnTheWave();
  for (int frame = 0; frame < kWarmUpFrames; ++frame) Step();
}

void BusiestBattle::BringOnTheWave() {
  constexpr float kEndlessLife = 1e30f;
  MergeEnemyManager& waves = *MergeEnemyManager::instance();
  // Regular spawning stops first, so that the wave is made up by the loop below.
  waves.StopSpawn();
  for (int i = 0; i < kWaveSize; ++i) {
    waves.SelectedPath = i % kLanes;
    waves.SpawnEnemy(true);
    MergeEnemy& enemy = *waves.Enemies().back();
    enemy.GetDamageable().SetMaxLife(kEndlessLife);
    // Each enemy runs to its own spot and is then held there: the first at 0.45, the tenth at 0.45
    // + 0.045 * 9 = 0.855. The game is stepped directly, so no skills are cast meanwhile.
    enemy.SetPace(10, 1);
    while (enemy.Location() < 0.45f + 0.045f * static_cast<float>(i)) _game->Step();
    enemy.SetPace(0, 1);  // it walks on the spot
  }
}

void BusiestBattle::Step() {
  // The first call casts, and then one call in every kFramesPerSecond. The warm-up counts too.
  if (_frames++ % drive::Driver::kFramesPerSecond == 0) CastASkill();
  _game->Step();
}

void BusiestBattle::CastASkill() {
  // Casts count from 0 and go round the pads and the skill types separately: cast 13 takes the
  // turret at index 1.
  const int casts = _frames / drive::Driver::kFramesPerSecond;
  MergeTurret& turret = *MergeEnemyManager::getMergeTurretList().at(casts % kPads);
  MergeProgress::Instance().SetSkill(turret.Level(), static_cast<Skill::eType>(casts % Skill::kTypeCount));
  turret.setupSkillConsle();
  turret.GetComponent<SkillConsle>()->playSkill();
}

}  // namespace bench
