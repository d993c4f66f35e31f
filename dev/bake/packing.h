#pragma once

#include <vector>

#include "engine/render/bitmap.h"

namespace bake {

/// A box to find a place for.
struct Slot {
  int width = 0;
  int height = 0;
  int page = -1;
  int x = 0;
  int y = 0;
};

/// Places the slots on as few pages of at most `side` pixels a side as it can, and returns how large each came out.
std::vector<engine::PixelSize> PackSlots(std::vector<Slot>& slots, int side);

}  // namespace bake
