#pragma once

#include <optional>
#include <string>

namespace game {

/// A row of TaskData.csv, with the player's progress at the moment this is made.
struct Task {
  /// The table's "type".
  enum Kind { kDaily, kNormal };
  /// The first number of its "condition".
  enum Goal { kAlways, kMerges, kWaves, kVideos, kStage, kRobots };

  explicit Task(int id);
  /// Ids run from 1 to this.
  static int LastId();

  /// From 0 to 1, and 0 again once it is claimed.
  float Progress() const;
  bool CanClaim() const { return Progress() == 1; }
  std::string Description() const;

  /// A `Common::RewardCode`, and how much of it.
  int RewardType() const;
  float RewardAmount() const;
  void PayReward() const;

  int id;
  int kind;
  int goal = kAlways;
  /// The level of the robots to be merged.
  int robotLevel = 0;
  /// None for a goal that cannot be reached.
  std::optional<int> done;
  int needed = 0;
  bool claimed;
};

}  // namespace game
