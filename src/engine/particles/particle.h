#pragma once

#include "engine/schema/schema.h"

namespace engine {

/// A particle as it was born. Where it is now follows from its age, so a frame that is not drawn only counts down.
struct Particle {
  float Age() const { return lifetime - remainingLifetime; }

  Vec3 start{0};
  Vec3 velocity{0};
  float lifetime = 0;
  float remainingLifetime = 0;
  float size = 1;
  float rotation = 0;
  float spin = 0;
  Color color;
};

/// A span to draw a number from; in content `[min, max]`, or one number.
struct MinMax {
  MinMax(float constant = 0) : min(constant), max(constant) {}
  MinMax(float min, float max) : min(min), max(max) {}
  bool operator==(const MinMax&) const = default;

  float min;
  float max;
};

template <>
struct Codec<MinMax> {
  static void Read(const Value& from, MinMax& to, const ReadContext&) { to = {from.AsVec2().x, from.AsVec2().y}; }
  static Value Write(const MinMax& from) { return ToValue(Vec2(from.min, from.max)); }
};

/// Colours, evenly spread from 0 to 1.
using Gradient = std::vector<Color>;

/// Blends between evenly spread stops; `otherwise` when there are none.
template <class T>
T SampleStops(const std::vector<T>& stops, float t, const T& otherwise) {
  if (stops.empty()) return otherwise;
  const float place = Clamp01(t) * static_cast<float>(stops.size() - 1);
  const auto before = static_cast<size_t>(place);
  return Lerp(stops[before], stops[std::min(before + 1, stops.size() - 1)], place - static_cast<float>(before));
}

}  // namespace engine
