#pragma once

#include <string>
#include <vector>

#include "tools/prelude.h"

namespace game {

/// `Amount` times ten to the power `Zeros`.
struct Price {
  static void Describe(Schema<Price>& schema);

  int Amount = 0;
  int Zeros = 0;
};

/// What a turret of one level costs.
struct UnitPrice {
  static void Describe(Schema<UnitPrice>& schema);

  std::string LevelName = "Group ";
  game::Price Price;
  /// The factor against the previous level's price.
  float Increment = 0;
  int GemPrice = 0;
  int FreeChestLevel = 0;
};

/// What one player level asks and brings.
struct PlayerLevel {
  static void Describe(Schema<PlayerLevel>& schema);

  std::string Name;
  int StarsRequirement = 0;
  int Slots = 0;
  int GemsGiven = 0;
};

/// The data asset that holds the authored economy.
class EconomyData : public Component {
 public:
  static void Describe(Schema<EconomyData>& schema);

  /// By turret level; row 0 is unused.
  const std::vector<UnitPrice>& UnitPrices() const { return _unitPrices; }
  const std::vector<PlayerLevel>& PlayerLevels() const { return _playerLevels; }
  float FirstUnitEarnings() const { return _firstUnitEarningsPerSec; }
  float EarningsIncrement() const { return _earningsIncrement; }

  /// The builder decides all four: each is the builder level.
  static int GetFreeChestLevel();
  static int GetSuggetChestLevel() { return GetFreeChestLevel(); }
  static int GetFreeChestLevelByLevel(int /*level*/) { return GetFreeChestLevel(); }
  static int GetLevelStarsRequirement(int /*level*/) { return GetFreeChestLevel(); }

  /// Levels past the table continue its last row.
  PlayerLevel GetLevelData(int level) const;

  // For authoring: fill in the prices from their increments, and the names from their positions.
  void CreatePrices();
  void NameLevels();

 private:
  int _firstUnitPrice = 100;
  std::vector<UnitPrice> _unitPrices;
  std::vector<PlayerLevel> _playerLevels;
  float _firstUnitEarningsPerSec = 4.5f;
  float _earningsIncrement = 2.1f;
};

}  // namespace game
