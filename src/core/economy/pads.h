#pragma once

#include <vector>

#include "tools/prelude.h"

// What the economy asks of the board. A scene without a board has no pads.
namespace game {

class MergeTurretBase;

/// The pads that have a turret on them.
std::vector<Ref<MergeTurretBase>> OccupiedPads();

/// Puts a turret, open or in its chest, on a random empty pad and gives that pad; empty when the board is full.
Ref<Object> PlaceOnEmptyPad(int level, bool inChest);

}  // namespace game
