/*
 * Splits a signal into low, band and high parts, one sample at a time. Tune sets only the
 * coefficients, so it may be called between samples without disturbing the state that Process
 * carries along.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "bake/sound/voice.h"

namespace bake {

/// A two-pole state-variable filter, which stays stable however fast its cut-off moves.
class Filter {
 public:
  static constexpr float kFlatResonance = 0.707f;

  struct Output {
    float low, band, high;
  };

  void Tune(float hertz, float resonance = kFlatResonance) {
    // tan grows without bound towards half the sample rate, hence the cap at 0.45 of it.
    _gain = std::tan(engine::kPi * std::min(hertz / kSampleRate, 0.45f));
    _damping = 1 / resonance;
  }

  Output Process(float input) {
    const float band = (_first + _gain * (input - _second)) / (1 + _gain * (_gain + _damping));
    const float low = _second + _gain * band;
    _first = 2 * band - _first;
    _second = 2 * low - _second;
    // The three parts add up to the input.
    return {low, _damping * band, input - _damping * band - low};
  }

 private:
  float _gain = 0, _damping = 1;
  float _first = 0, _second = 0;
};

}  // namespace bake
