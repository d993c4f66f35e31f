/*
 * Binds the authored economy to its field names and answers what a player level asks and gives,
 * also past the end of the table. `CreatePrices` and `NameLevels` overwrite authored rows in
 * place, each price being built from the row before it.
 */
#include "core/economy/economy_data.h"

#include <fmt/format.h>

#include "core/progress/merge_progress.h"

namespace game {

void Price::Describe(Schema<Price>& schema) { schema.Field("Amount", &Price::Amount).Field("Zeros", &Price::Zeros); }

void UnitPrice::Describe(Schema<UnitPrice>& schema) {
  schema.Field("LevelName", &UnitPrice::LevelName)
      .Field("Price", &UnitPrice::Price)
      .Field("Increment", &UnitPrice::Increment)
      .Field("GemPrice", &UnitPrice::GemPrice)
      .Field("FreeChestLevel", &UnitPrice::FreeChestLevel);
}

void PlayerLevel::Describe(Schema<PlayerLevel>& schema) {
  schema.Field("Name", &PlayerLevel::Name)
      .Field("StarsRequirement", &PlayerLevel::StarsRequirement)
      .Field("Slots", &PlayerLevel::Slots)
      .Field("GemsGiven", &PlayerLevel::GemsGiven);
}

void EconomyData::Describe(Schema<EconomyData>& schema) {
  schema.Field("_firstUnitPrice", &EconomyData::_firstUnitPrice)
      .Field("_unitPrices", &EconomyData::_unitPrices)
      .Field("_playerLevels", &EconomyData::_playerLevels)
      .Field("_firstUnitEarningsPerSec", &EconomyData::_firstUnitEarningsPerSec)
      .Field("_earningsIncrement", &EconomyData::_earningsIncrement);
}

int EconomyData::GetFreeChestLevel() { return MergeProgress::Instance().builderLevel(); }

PlayerLevel EconomyData::GetLevelData(int level) const {
  constexpr double kStarsPerExtraLevel = 50;
  constexpr int kGemsAtOddLevels = 6;
  const int rows = static_cast<int>(_playerLevels.size());
  if (rows == 0) return {};
  // Level 1 is row 0. Levels below 1 get the first row and levels past the end the last.
  PlayerLevel data = _playerLevels[std::clamp(level, 1, rows) - 1];
  if (level >= rows) {
    // With 10 rows, level 12 asks 2 * 50 = 100 stars more than the last row.
    data.StarsRequirement = engine::ToInt(data.StarsRequirement + (level - rows) * kStarsPerExtraLevel);
    // Parity decides from the last row on, replacing its authored gems too: with 10 rows, level 10
    // gives 0 and level 11 gives 6.
    data.GemsGiven = level % 2 == 1 ? kGemsAtOddLevels : 0;
  }
  return data;
}

void EconomyData::CreatePrices() {
  constexpr int kLargestAmount = 1'000'000;
  // Row 1 is the seed for the rest, so a shorter table has nothing to build on and would be
  // indexed out of range.
  if (_unitPrices.size() < 2) return;
  _unitPrices[1].Price.Amount = _firstUnitPrice;
  for (size_t level = 2; level < _unitPrices.size(); ++level) {
    UnitPrice& row = _unitPrices[level];
    // Copying the whole price carries `Zeros` along, so the amount is multiplied at the scale
    // already reached.
    row.Price = _unitPrices[level - 1].Price;
    row.Price.Amount = engine::ToInt(tools::RoundHalfToEven(row.Increment * static_cast<float>(row.Price.Amount)));
    // Keeps the amount small enough for the next multiplication: 2,500,000 becomes 2,500 with
    // three more zeros, while exactly 1,000,000 stays. The division drops the remainder, so
    // 1,234,567 becomes 1,234.
    for (; row.Price.Amount > kLargestAmount; row.Price.Zeros += 3) row.Price.Amount /= 1000;
    row.LevelName = fmt::format("Level {}", level);
  }
}

void EconomyData::NameLevels() {
  for (int level = 1; PlayerLevel & row : _playerLevels) row.Name = fmt::format("Level {}", level++);
}

}  // namespace game
