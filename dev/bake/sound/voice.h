#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/wav_header.h"
#include "engine/base/value.h"

namespace bake {

inline constexpr int kSampleRate = engine::WavHeader::kSampleRate;

using Samples = std::vector<float>;

inline size_t SampleCount(float seconds) { return static_cast<size_t>(seconds * kSampleRate + 0.5f); }

/// What a voice is asked to play.
struct Note {
  float hertz = 440;
  float seconds = 0.2f;
  /// Multiplies every frequency, which is how a clip's variants differ.
  float transpose = 1;
};

/// One oscillator with its filters and envelope, read from a recipe; docs/content.md lists the keys.
class Voice {
 public:
  explicit Voice(const engine::Value& recipe);

  /// Starts at the note's start, and runs to the end of the release.
  Samples Play(const Note& note, uint32_t noiseSeed) const;

 private:
  enum class Wave { Sine, Triangle, Square, Saw, Noise };

  /// A positive quantity that glides through evenly spaced points.
  struct Glide {
    Glide() = default;
    explicit Glide(const engine::Value& points);
    float At(float progress) const;
    explicit operator bool() const { return !points.empty(); }

    std::vector<float> points;
  };

  struct Wobble {
    Wobble() = default;
    explicit Wobble(const engine::Value& recipe);
    /// Swings between -depth and depth.
    float At(float time) const;

    float rate = 0, depth = 0, delay = 0;
  };

  Samples PlayOnce(const Note& note, uint32_t noiseSeed) const;
  float Oscillate(float phase, float phaseStep) const;
  float Envelope(float time, float heldSeconds) const;

  Wave _wave;
  Glide _pitch, _ratio, _lowpass, _highpass, _bandpass;
  Wobble _vibrato, _tremolo;
  float _at, _seconds, _sweep, _filterSweep;
  float _attack, _decay, _sustain, _release;
  float _gain, _drive, _resonance;
  float _fmRatio, _fmIndex, _fmDecay;
  int _repeatCount;
  float _repeatEvery;
};

/// The number under `key`, or `fallback`; fails outside `low`..`high`.
float NumberOr(const engine::Value& recipe, std::string_view key, float fallback, float low, float high);

}  // namespace bake
