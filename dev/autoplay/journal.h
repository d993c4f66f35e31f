#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/ref.h"

namespace game {
class MergeEnemy;
}

namespace autoplay {

/// How one stage went. Times are in seconds.
struct StageRecord {
  int stage = 0;
  double startedAt = 0;
  double seconds = 0;
  int wavesLost = 0;
  int bossesLost = 0;
  /// How long the winning boss fight took, from the moment that the boss came within reach.
  double bossSeconds = 0;
  /// How far down the lane, 0 to 1, each zombie got.
  std::vector<float> falls;
  // As they were at its end.
  int highestRobot = 0;
  int builder = 0;
  int pads = 0;
  /// What was met for the first time: "robot", "zombie", "boss", "feature", "map".
  std::set<std::string> firsts;
};

/// Looks over the player's shoulder, and into the game, and notes how each stage goes.
class Journal {
 public:
  /// Call it after every frame.
  void Watch();
  /// The last one is still being played.
  const std::vector<StageRecord>& Stages() const { return _stages; }
  /// A heading and one line for each finished stage, as a Markdown table.
  std::string Table() const;

 private:
  void WatchEnemies(StageRecord& record);
  void WatchProgress(StageRecord& record);
  void Meet(const std::string& kind, int which);

  std::vector<StageRecord> _stages;
  std::vector<engine::Ref<game::MergeEnemy>> _zombies;
  std::set<std::pair<std::string, int>> _met;
  bool _wasFighting = false;
};

}  // namespace autoplay
