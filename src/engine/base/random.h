#pragma once

#include <cstdint>

#include "engine/base/math.h"

namespace engine {

/// A small generator whose draws are the same on every machine.
class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 0) : _state(seed) {}

  uint64_t Bits();
  /// From 0 up to, but not including, 1.
  float Unit();
  float Range(float from, float to);
  /// `to` is excluded; an empty range gives `from`.
  int Range(int from, int to);
  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();

 private:
  uint64_t _state;
};

/// The game's one source of chance, seeded by the engine.
RandomStream& Random();

}  // namespace engine
