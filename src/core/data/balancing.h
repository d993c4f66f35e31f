#pragma once

#include <array>
#include <string>

namespace game {

/// What a board of 16 slots earns as turrets are dropped on it and merged: 500 lines for a spreadsheet.
std::string BalancingDump();

namespace Common {

inline constexpr int MAXLEVEL = 500;

/// Works out and logs an enemy life per level that follows the turrets' output.
std::array<double, MAXLEVEL> InitLevelData();

}  // namespace Common
}  // namespace game
