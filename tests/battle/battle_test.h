#pragma once

#include "battle/skills/skill.h"
#include "tests/play/play_test.h"

namespace game {
class MergeEnemy;
class MergeTurret;
}  // namespace game

namespace play {

/// The real scene with a chosen board. Unless `highest` is 3 or more, no wave starts.
class BattleTest : public PlayTest {
 protected:
  /// A negative level is a turret in its chest.
  void StartWith(const std::vector<int>& levels, int highest = 2);
  /// The same, with waves that never start although every level is known, so that no merge opens the skill choice.
  void StartQuietWith(const std::vector<int>& levels);
  void GiveSkill(int level, game::Skill::eType type);

  static std::vector<int> Levels();
  static game::MergeTurret& TurretOn(int slot);
  static engine::Vec2 ScreenPoint(const engine::Vec3& world);
  static engine::Vec2 PadPoint(int slot);
  void DragTurret(int from, int to) { game->Drag(drive::Slots().at(from).point, PadPoint(to)); }
  void DragToTrash(int slot);
  /// Moves the held finger, and with it the main cannon's crosshair, until the crosshair covers that point. The view
  /// turns with the drag, so it closes a share of the gap at a time, as a player's eye and hand would.
  void SteerCrosshairTo(const engine::Vec3& world);
  /// A zombie that stands still in the middle lane once it has come this far.
  game::MergeEnemy& AddTarget(float life, float location = 0.6f);
};

}  // namespace play
