#pragma once

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {

/// Turns a mix down the instant it would clip, and lets it back up over a fraction of a second.
class Limiter {
 public:
  static constexpr float kCeiling = 0.95f;

  void Process(std::span<float> samples) {
    constexpr float kRecoveryPerSample = 1.0f / 20'000;
    for (float& sample : samples) {
      _gain += (1 - _gain) * kRecoveryPerSample;
      if (std::abs(sample) * _gain > kCeiling) _gain = kCeiling / std::abs(sample);
      sample *= _gain;
    }
  }

 private:
  float _gain = 1;
};

}  // namespace engine
