/*
 * Turns a raw mix into a finished WAV file, mostly by changing the recording in place. The order
 * of calls matters: reverb lengthens the channels, folding or trimming then settles the length,
 * and only after that is the loudness measured that Amplify corrects. The code relies on all
 * channels staying equally long.
 */
#include "bake/sound/mastering.h"

#include <array>

#include "bake/sound/filter.h"
#include "engine/base/bytes.h"

namespace bake {
namespace {

/// Four delay lines that feed each other. Their lengths share no factor, so that no pitch rings.
class Room {
 public:
  static constexpr float kTailSeconds = 1.5f;

  /// Another `size` gives the other ear its own echoes.
  explicit Room(size_t size) {
    constexpr std::array<size_t, 4> kLengths = {1049, 1399, 1777, 2203};
    for (size_t i = 0; i < _lines.size(); ++i) _lines[i].samples.resize(kLengths[i] + size * 46);
  }

  float Process(float input) {
    constexpr float kFeedback = 0.76f;
    constexpr float kBrightness = 0.45f;
    float sum = 0;
    for (Line& line : _lines) {
      // Moves only part of the way to the delayed sample, so high tones die away sooner than low
      // ones, as they do between real walls.
      line.dulled += kBrightness * (line.samples[_time % line.samples.size()] - line.dulled);
      sum += line.dulled;
    }
    // This needs a loop of its own, because the sum must hold all four lines before one is
    // overwritten. Taking off half the sum spreads the sound without changing its energy: 1, 0, 0,
    // 0 becomes 0.5, -0.5, -0.5, -0.5, whose squares still add up to 1. Only kFeedback and the
    // dulling make the echo fade.
    for (Line& line : _lines) {
      line.samples[_time % line.samples.size()] = input + kFeedback * (line.dulled - sum / 2);
    }
    ++_time;
    return sum / 2;
  }

 private:
  struct Line {
    Samples samples;
    float dulled = 0;
  };
  std::array<Line, 4> _lines;
  size_t _time = 0;
};

float Peak(const Samples& samples) {
  float peak = 0;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

}  // namespace

void AddReverb(Recording& recording, float amount) {
  constexpr float kLowestEchoedHertz = 250;  // echoing the bass only muddies it
  for (size_t channel = 0; channel < recording.size(); ++channel) {
    Samples& samples = recording[channel];
    // The added silence runs through the room as well, which is how the tail gets written into it.
    samples.resize(samples.size() + SampleCount(Room::kTailSeconds));
    Room room(channel);
    Filter filter;
    filter.Tune(kLowestEchoedHertz);
    // The tiny offset keeps the dying tail out of the denormal numbers, which are very slow.
    for (float& sample : samples) sample += amount * room.Process(filter.Process(sample + 1e-12f).high + 1e-12f);
  }
}

void FoldIntoLoop(Recording& recording, size_t length) {
  for (Samples& samples : recording) {
    // The modulo lets a tail longer than the loop wrap more than once: with a length of 4, sample
    // 9 lands on sample 1.
    for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
  }
}

void TrimTail(Recording& recording) {
  constexpr float kInaudible = 0.003f;  // of the peak
  size_t length = 0;
  for (const Samples& samples : recording) {
    const float floor = Peak(samples) * kInaudible;
    // Searching from the back finds the last audible sample, and its distance from rend() is the
    // length to keep. A silent channel finds none and asks for length 0; the longest channel
    // decides for all.
    const auto last = std::find_if(samples.rbegin(), samples.rend(), [&](float s) { return std::abs(s) > floor; });
    length = std::max(length, static_cast<size_t>(samples.rend() - last));
  }
  // At most a quarter of the sound fades, so a very short click keeps its body. The last sample is
  // multiplied by 0, so the end does not click.
  const size_t fade = std::min(length / 4, SampleCount(0.01f));
  for (Samples& samples : recording) {
    samples.resize(length);
    for (size_t i = 0; i < fade; ++i) samples[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
}

float MeasureLoudness(const Recording& recording, float windowSeconds) {
  constexpr float kLowestHeardHertz = 100;
  const size_t window = SampleCount(windowSeconds);
  std::vector<double> energy(recording.front().size());
  for (const Samples& samples : recording) {
    Filter filter;
    filter.Tune(kLowestHeardHertz);
    for (size_t i = 0; i < samples.size(); ++i) energy[i] += std::pow(filter.Process(samples[i]).high, 2);
  }
  double sum = 0, loudest = 0;
  for (size_t i = 0; i < energy.size(); ++i) {
    // A sliding sum: with a window of 3, sample 3 enters as sample 0 leaves. It is kept in double
    // because rounding errors would pile up in a long float sum.
    sum += energy[i] - (i >= window ? energy[i - window] : 0);
    loudest = std::max(loudest, sum);
  }
  // Dividing by the whole window makes a sound that fills half of it measure 3 dB lower. Silence
  // gives minus infinity, which Master checks for.
  return static_cast<float>(10 * std::log10(loudest / static_cast<double>(window * recording.size())));
}

void Amplify(Recording& recording, float decibels) {
  constexpr float kKnee = 0.6f;
  constexpr float kRoom = 0.29f;  // up to 1 dB below full scale
  const float gain = std::pow(10.0f, decibels / 20);
  for (Samples& samples : recording) {
    for (float& sample : samples) {
      sample *= gain;
      const float excess = std::abs(sample) - kKnee;
      // tanh starts with a slope of 1, so the curve leaves the knee without a kink and never
      // passes 0.89. A sample of 1.0 comes out at about 0.855.
      if (excess > 0) sample = std::copysign(kKnee + kRoom * std::tanh(excess / kRoom), sample);
    }
  }
}

std::string EncodeWav(const Recording& recording) {
  engine::ByteWriter file;
  file.Write(engine::WavHeader::For(static_cast<int>(recording.size()), recording.front().size()));
  for (size_t i = 0; i < recording.front().size(); ++i) {
    // Samples of all channels alternate, as WAV demands. The cast needs values within -1..1, which
    // Amplify's ceiling ensures.
    for (const Samples& samples : recording) file.Write(static_cast<int16_t>(std::lround(samples[i] * INT16_MAX)));
  }
  return file.Bytes();
}

}  // namespace bake
