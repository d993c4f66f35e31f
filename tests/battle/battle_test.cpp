/*
 * Sets up a chosen board in the running game and gives the battle tests their shared ways to read
 * and handle it. A start helper writes the board into the saved progress and only then starts
 * play, so the game loads it as it would a player's own. The drags and the steering turn world
 * positions into screen points through the main camera and go through simulated input.
 */
#include "tests/battle/battle_test.h"

#include "battle/board/turret_pad.h"
#include "battle/enemies/damageable.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/merge_enemy.h"
#include "battle/turrets/merge_turret.h"
#include "core/progress/merge_progress.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace play {

using namespace game;

void BattleTest::StartWith(const std::vector<int>& levels, int highest) {
  std::map<int, InventorySlotData> board;
  // The key is the map's size before the insertion, so the slots are numbered 0, 1, 2 in list
  // order. A level of 0 makes an empty slot, and -3 a level 3 turret in its chest.
  for (const int level : levels) board[std::ssize(board)] = {std::abs(level), level != 0, std::nullopt, level < 0};
  // Six pads belong to space level 1 and each further level adds one, so eight levels give 3.
  // Shorter lists still give 1.
  SeedProgress(engine::ToJson(engine::Value::Map{{"InventoryData", engine::ToValue(board)},
                                                 {"_HighestUpgradeLevel", highest},
                                                 {"_spaceLevel", std::max<int>(1, std::ssize(levels) - 5)}}));
  StartPlaying();
}

void BattleTest::StartQuietWith(const std::vector<int>& levels) {
  StartWith(levels);
  // The routines are stopped before the highest level goes up to 45, because from level 3 on a
  // wave could start.
  MergeEnemyManager::instance()->StopAllRoutines();
  MergeProgress::Instance().SetHighestUpgradeLevel(45);
}

void BattleTest::GiveSkill(int level, Skill::eType type) {
  MergeProgress::Instance().SetSkill(level, type);
  game->Step(3);
}

// Reads the board and checks it as well: each slot's level has to match the turret on its pad. A
// turret in a chest is reported by its plain level.
std::vector<int> BattleTest::Levels() {
  std::vector<int> levels;
  for (const drive::SlotState& slot : drive::Slots()) {
    const Ref<MergeTurret> turret = TurretManager::instance()->Turretbases()[slot.index]->ActiveTurret;
    EXPECT_EQ(turret ? turret->Level() : 0, slot.level) << "the turret on pad " << slot.index << " is not its slot's";
    levels.push_back(slot.level);
  }
  // The turrets in the scene must number as many as the filled slots, so one left behind by a
  // merge or a sale fails here.
  EXPECT_EQ(std::ssize(engine::FindComponents<MergeTurret>()), std::ssize(levels) - std::ranges::count(levels, 0));
  return levels;
}

MergeTurret& BattleTest::TurretOn(int slot) { return *TurretManager::instance()->Turretbases().at(slot)->ActiveTurret; }

Vec2 BattleTest::ScreenPoint(const Vec3& world) { return engine::Camera::Main()->WorldToScreen(world); }

Vec2 BattleTest::PadPoint(int slot) {
  return ScreenPoint(TurretManager::instance()->Turretbases().at(slot)->Position() + engine::kUp);
}

void BattleTest::DragToTrash(int slot) {
  game->Drag(drive::Slots().at(slot).point,
             ScreenPoint(engine::FindObject("TrashBin")->Position() + engine::kUp * 2.0f));
}

void BattleTest::SteerCrosshairTo(const Vec3& world) {
  constexpr float kShareOfGap = 1.0f / 3;
  constexpr float kCloseEnough = 2;
  constexpr int kMostSteps = 30;
  for (int step = 0; step < kMostSteps; ++step) {
    // The point is projected anew at each step because the view turns under it. If the view stood
    // still, a gap of 90 pixels would shrink to 60, then 40. A finger must already be down.
    const Vec2 gap = ScreenPoint(world) - engine::Input::PointerPosition();
    if (glm::length(gap) < kCloseEnough) return;
    game->Move(engine::Input::PointerPosition() + gap * kShareOfGap);
  }
  ADD_FAILURE() << "the crosshair did not come onto the point";
}

MergeEnemy& BattleTest::AddTarget(float life, float location) {
  MergeEnemyManager& waves = *MergeEnemyManager::instance();
  waves.SelectedPath = 0;
  waves.SpawnEnemy(true);
  MergeEnemy& enemy = *waves.Enemies().back();
  // Life is set before the walk, since turrets on the board may fire while the enemy comes on. It
  // stops in the first frame at or past the location, and a test that lets it die should hold a
  // Ref to it.
  enemy.GetDamageable().SetMaxLife(life);
  enemy.SetPace(30, 1);
  while (enemy.Location() < location) game->Step();
  enemy.SetPace(0, 1);
  return enemy;
}

}  // namespace play
