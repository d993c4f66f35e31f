/*
 * Derives its random values from `Bits`, a SplitMix64 step, so equal states give equal sequences.
 */
#include "engine/base/random.h"

#include "engine/base/static.h"

namespace engine {
namespace {

Static<RandomStream> gameStream;

}  // namespace

RandomStream& Random() { return *gameStream; }

uint64_t RandomStream::Bits() {
  uint64_t bits = _state += 0x9e3779b97f4a7c15;
  bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
  bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
  return bits ^ (bits >> 31);
}

// A float holds 24 bits exactly, so the result stays below 1.
float RandomStream::Unit() { return static_cast<float>(Bits() >> 40) * 0x1p-24f; }

float RandomStream::Range(float from, float to) { return from + (to - from) * Unit(); }

int RandomStream::Range(int from, int to) {
  if (to <= from) return from;
  // `to` is excluded: 3 and 5 give 3 or 4. The 64-bit difference cannot overflow.
  return static_cast<int>(from + static_cast<int64_t>(Bits() % static_cast<uint64_t>(int64_t{to} - from)));
}

Vec2 RandomStream::InsideUnitCircle() {
  const float angle = Range(0.0f, 2 * kPi);
  // Without the root, points would crowd the centre.
  return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Unit());
}

Vec3 RandomStream::InsideUnitSphere() {
  while (true) {
    const Vec3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    // Points in the cube's corners are drawn again, which keeps the density even.
    if (glm::dot(point, point) <= 1) return point;
  }
}

}  // namespace engine
