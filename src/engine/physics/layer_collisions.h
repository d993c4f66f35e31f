#pragma once

#include <array>

#include "engine/base/static.h"
#include "engine/scene/layer.h"

namespace engine {

/// Which layers set off each other's triggers. At first all do.
class LayerCollisions {
 public:
  static void Set(int first, int second, bool collide) {
    for (const auto& [layer, other] : {std::pair(first, second), std::pair(second, first)}) {
      LayerMask& ignored = _ignored->at(layer);
      ignored = collide ? ignored & ~MaskOf(other) : ignored | MaskOf(other);
    }
  }
  static LayerMask MaskFor(int layer) { return ~_ignored->at(layer); }

 private:
  static inline Static<std::array<LayerMask, 32>> _ignored;
};

}  // namespace engine
