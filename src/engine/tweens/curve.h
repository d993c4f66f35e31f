#pragma once

#include <vector>

#include "engine/schema/codec.h"

namespace engine {

/// A smooth function through authored points, level beyond its ends. In content it is a list of `[time, value]`, or of
/// `[time, value, slope]` where the slope should not follow the neighbours; two plain points make a straight line.
class Curve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    std::optional<float> slope;
  };

  Curve() = default;
  explicit Curve(std::vector<Key> keys);

  /// 0 for a curve without keys.
  float Evaluate(float time) const;
  const std::vector<Key>& Keys() const { return _keys; }

 private:
  float SlopeAt(size_t index) const;

  std::vector<Key> _keys;
};

template <>
struct Codec<Curve> {
  static void Read(const Value& from, Curve& to, const ReadContext& context);
  static Value Write(const Curve& from);
};

}  // namespace engine
