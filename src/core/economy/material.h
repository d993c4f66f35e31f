#pragma once

namespace game {

/// Where the player stands with one upgrade material (a row of ItemData.csv) at the moment this is made.
struct Material {
  /// Item ids. The five skills lie between the first of them and the cannon, in the order of `Skill::eType`.
  enum Id { kBuilder = 1, kSpace, kFirstSkill, kCannon = 8 };

  explicit Material(int id);

  /// The entry of `MergeProgress::skillLevel` that a skill's or the cannon's material raises.
  static int SkillLevelIndex(int id) { return id == kCannon ? 0 : id - kFirstSkill + 1; }

  /// The id is a row of the table.
  bool vaild = false;
  /// There is something that it raises, which now stands at `level`.
  bool hasUpgrade = false;
  int level = 0;
  bool isMax = false;
  /// How many the player owns, and how many the next level takes.
  int hasCount = 0;
  int leveupCount = 99;
  /// The first as a share of the second, 0 to 1.
  float progress = 0;
  bool canLevelup = false;
};

}  // namespace game
