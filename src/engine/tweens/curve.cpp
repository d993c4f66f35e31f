/*
 * Evaluates a cubic Hermite curve and converts it from and to lists of points. The constructor
 * sorts the keys by time, which the binary search in `Evaluate` needs. A slope left out is worked
 * out from the neighbours at each evaluation and never stored, so `Write` gives such a key back as
 * two numbers.
 */
#include "engine/tweens/curve.h"

namespace engine {

Curve::Curve(std::vector<Key> keys) : _keys(std::move(keys)) { std::ranges::stable_sort(_keys, {}, &Key::time); }

float Curve::Evaluate(float time) const {
  if (_keys.empty()) return 0;
  // The first key later than `time`. Hence `span` below is above 0 even when keys share a time,
  // and at such a time the last of them counts.
  const auto next = static_cast<size_t>(std::ranges::upper_bound(_keys, time, {}, &Key::time) - _keys.begin());
  if (next == 0) return _keys.front().value;
  if (next == _keys.size()) return _keys.back().value;

  const Key& from = _keys[next - 1];
  const Key& to = _keys[next];
  const float span = to.time - from.time;
  const float t = (time - from.time) / span;
  const float rest = 1 - t;
  // The second term is 0 at both keys, so the curve meets their values. For plain keys (0, 0) and
  // (1, 10), both slopes are 10, and at 0.25 the terms are 1.5625 + 0.9375 = 2.5, on the straight
  // line.
  return from.value + (to.value - from.value) * t * t * (3 - 2 * t) +
         span * t * rest * (SlopeAt(next - 1) * rest - SlopeAt(next) * t);
}

float Curve::SlopeAt(size_t index) const {
  const Key& key = _keys[index];
  if (key.slope) return *key.slope;
  // At either end the key stands in for its missing neighbour, which leaves the slope towards the
  // other one.
  const Key& before = _keys[index > 0 ? index - 1 : index];
  const Key& after = _keys[std::min(index + 1, _keys.size() - 1)];
  const bool inner = &before != &key && &after != &key;
  // Level at a peak, a trough or the edge of a plateau, so that the curve does not swing past its keys.
  if (after.time == before.time || (inner && (key.value - before.value) * (after.value - key.value) <= 0)) return 0;
  return (after.value - before.value) / (after.time - before.time);
}

void Codec<Curve>::Read(const Value& from, Curve& to, const ReadContext&) {
  std::vector<Curve::Key> keys;
  for (const Value& point : from.AsList()) {
    const bool sloped = point.AsList().size() == 3;
    const Vec3 numbers = sloped ? point.AsVec3() : Vec3(point.AsVec2(), 0);
    keys.push_back({numbers.x, numbers.y, sloped ? std::optional(numbers.z) : std::nullopt});
  }
  to = Curve(std::move(keys));
}

Value Codec<Curve>::Write(const Curve& from) {
  Value::List points;
  for (const Curve::Key& key : from.Keys()) {
    points.push_back(key.slope ? Value::List{key.time, key.value, *key.slope} : Value::List{key.time, key.value});
  }
  return points;
}

}  // namespace engine
