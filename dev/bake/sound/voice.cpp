/*
 * Synthesises a voice from its recipe. The constructor checks the settings and stores them; Play
 * then lays out the repeats, and PlayOnce computes one of them. There, pitch, FM depth and filter
 * tuning are refreshed every few samples, while the oscillator or noise runs through filters,
 * envelope, tremolo, drive and gain, in that order. Phases and filter states are locals of
 * PlayOnce, so one voice can play many notes without any trace of the last.
 */
#include "bake/sound/voice.h"

#include <fmt/core.h>

#include <array>
#include <random>

#include "bake/sound/filter.h"

namespace bake {
namespace {

using engine::Value;

constexpr float kTurn = 2 * engine::kPi;
constexpr float kMaxSeconds = 20;
/// Half the sample rate: a higher tone folds back as a lower one.
constexpr float kHighestHertz = kSampleRate / 2.0f;
/// Glides and wobbles move slowly enough to be worked out only this often.
constexpr size_t kControlSamples = 16;

/// Rounds off a waveform's jump at phase 0, which would otherwise alias into a harsh whine.
float SmoothStep(float phase, float step) {
  // `step` is the phase covered per sample, so these two count the samples since the last jump
  // and, as a negative number, until the next. Only the sample on either side is corrected, by -1
  // right after the jump and up to +1 right before it.
  const float after = phase / step;
  const float before = (phase - 1) / step;
  if (after < 1) return 2 * after - after * after - 1;
  if (before > -1) return before * before + 2 * before + 1;
  return 0;
}

// Also brings negative phases into 0..1, as FM can bend them below 0: -0.25 becomes 0.75.
float Wrap(float phase) { return phase - std::floor(phase); }

}  // namespace

float NumberOr(const Value& recipe, std::string_view key, float fallback, float low, float high) {
  const Value* number = recipe.Find(key);
  // The fallback is not checked against the range. Voice relies on this: a 0 below the permitted
  // minimum marks a setting that was not given.
  if (!number) return fallback;
  const float value = number->AsFloat();
  if (!(value >= low && value <= high)) number->Fail(fmt::format("{} must lie in {}..{}", key, low, high));
  return value;
}

Voice::Glide::Glide(const Value& recipe) {
  // A glide without points must not be asked for a value, so PlayOnce tests it before calling At.
  if (recipe.IsNull()) return;
  for (const Value& point : recipe.IsList() ? recipe.AsList() : Value::List{recipe}) {
    // Written this way round, it refuses a `.nan` too.
    if (!(point.AsFloat() > 0 && point.AsFloat() <= kHighestHertz)) {
      point.Fail(fmt::format("a frequency or ratio must lie above 0 and up to {}", kHighestHertz));
    }
    points.push_back(point.AsFloat());
  }
}

float Voice::Glide::At(float progress) const {
  // A single point has no neighbour to glide to, and size() - 2 would wrap around below.
  if (points.size() == 1 || progress >= 1) return points.back();
  const float position = progress * static_cast<float>(points.size() - 1);
  // Rounding can push the position up to the last point, and the cap keeps index + 1 inside the
  // list.
  const size_t index = std::min(static_cast<size_t>(position), points.size() - 2);
  // Glides by ratio, so that pitch moves evenly to the ear: halfway from 200 to 800 lies 400, not
  // 500. This needs points above 0, which the constructor enforces.
  return points[index] * std::pow(points[index + 1] / points[index], position - static_cast<float>(index));
}

Voice::Wobble::Wobble(const Value& recipe) {
  recipe.ExpectOnly({"rate", "depth", "delay"});
  rate = NumberOr(recipe, "rate", 0, 0, 200);
  depth = NumberOr(recipe, "depth", 0, 0, 12);
  delay = NumberOr(recipe, "delay", 0, 0, kMaxSeconds);
}

float Voice::Wobble::At(float time) const {
  // The sine starts counting at the end of the delay, so the wobble sets in from 0 without a jump.
  return time <= delay || depth == 0 ? 0 : depth * std::sin(kTurn * rate * (time - delay));
}

// Members are initialised in the order of their declaration, so _sweep must be declared before
// _filterSweep, which falls back to it. A 0 in _seconds stands for the note's own length, in the
// sweeps for the held time, and in _decay for no decay at all.
Voice::Voice(const Value& recipe)
    : _pitch(recipe["pitch"]),
      _ratio(recipe["ratio"]),
      _lowpass(recipe["lowpass"]),
      _highpass(recipe["highpass"]),
      _bandpass(recipe["bandpass"]),
      _vibrato(recipe["vibrato"]),
      _tremolo(recipe["tremolo"]),
      _at(NumberOr(recipe, "at", 0, 0, kMaxSeconds)),
      _seconds(NumberOr(recipe, "seconds", 0, 0.001f, kMaxSeconds)),
      _sweep(NumberOr(recipe, "sweep", 0, 0.001f, kMaxSeconds)),
      _filterSweep(NumberOr(recipe, "filter_sweep", _sweep, 0.001f, kMaxSeconds)),
      _attack(NumberOr(recipe, "attack", 0.002f, 0.001f, kMaxSeconds)),
      _decay(NumberOr(recipe, "decay", 0, 0.001f, kMaxSeconds)),
      _sustain(NumberOr(recipe, "sustain", 0, 0, 1)),
      _release(NumberOr(recipe, "release", 0.03f, 0.003f, kMaxSeconds)),
      _gain(NumberOr(recipe, "gain", 1, 0, 10)),
      _drive(NumberOr(recipe, "drive", 0, 0, 20)),
      _resonance(NumberOr(recipe, "resonance", Filter::kFlatResonance, 0.3f, 20)),
      _fmRatio(NumberOr(recipe["fm"], "ratio", 1, 0, 50)),
      _fmIndex(NumberOr(recipe["fm"], "index", 0, 0, 20)),
      _fmDecay(NumberOr(recipe["fm"], "decay", kMaxSeconds, 0.001f, kMaxSeconds)),
      _repeatCount(static_cast<int>(NumberOr(recipe["repeat"], "count", 1, 1, 100))),
      _repeatEvery(NumberOr(recipe["repeat"], "every", 0, 0, kMaxSeconds)) {
  // Without this, a misspelt key would silently leave its setting at the default.
  recipe.ExpectOnly({"wave",    "pitch",   "ratio",   "lowpass", "highpass",     "bandpass", "vibrato",
                     "tremolo", "at",      "seconds", "sweep",   "filter_sweep", "attack",   "decay",
                     "sustain", "release", "gain",    "drive",   "resonance",    "fm",       "repeat"});
  recipe["fm"].ExpectOnly({"ratio", "index", "decay"});
  recipe["repeat"].ExpectOnly({"count", "every"});

  // The index is cast to Wave, so this order must match the enumerators.
  constexpr std::array<std::string_view, 5> kWaves = {"sine", "triangle", "square", "saw", "noise"};
  const auto wave = std::ranges::find(kWaves, recipe.At("wave").AsString());
  if (wave == kWaves.end()) recipe.At("wave").Fail("a wave is sine, triangle, square, saw or noise");
  _wave = static_cast<Wave>(wave - kWaves.begin());
}

Samples Voice::Play(const Note& note, uint32_t noiseSeed) const {
  Samples samples;
  for (int repeat = 0; repeat < _repeatCount; ++repeat) {
    // Gives repeats seeds of their own: with 3 repeats, seed 1 yields 3, 4, 5 and seed 2 yields 6,
    // 7, 8.
    const Samples once = PlayOnce(note, noiseSeed * _repeatCount + repeat);
    const size_t start = SampleCount(_at + _repeatEvery * static_cast<float>(repeat));
    // Repeats are equally long and never start earlier than the one before, so this only ever
    // lengthens. Where they overlap, they add up.
    samples.resize(start + once.size());
    for (size_t i = 0; i < once.size(); ++i) samples[start + i] += once[i];
  }
  return samples;
}

Samples Voice::PlayOnce(const Note& note, uint32_t noiseSeed) const {
  const float held = _seconds > 0 ? _seconds : note.seconds;
  Samples samples(SampleCount(held + _release));
  std::mt19937 noise(noiseSeed);
  Filter lowpass, highpass, bandpass;
  float phase = 0, fmPhase = 0, step = 0, fmDepth = 0;

  for (size_t i = 0; i < samples.size(); ++i) {
    const float time = static_cast<float>(i) / kSampleRate;
    // Sample 0 passes this test, so the step and the filters are set before their first use.
    if (i % kControlSamples == 0) {
      const float progress = time / (_sweep > 0 ? _sweep : held);
      // The voice's own pitch replaces the note's, while a ratio multiplies whichever applies. The
      // transposition below moves both the tone and its filters, which keeps the timbre alike
      // across variants.
      const float hertz = (_pitch ? _pitch.At(progress) : note.hertz) * (_ratio ? _ratio.At(progress) : 1);
      step = hertz * note.transpose * std::exp2(_vibrato.At(time) / 12) / kSampleRate;
      // Phases are counted in turns here, so the FM index, given in radians, is divided by a full
      // turn.
      fmDepth = _fmIndex * std::exp(-time / _fmDecay) / kTurn;
      const float filterProgress = time / (_filterSweep > 0 ? _filterSweep : held);
      if (_lowpass) lowpass.Tune(_lowpass.At(filterProgress) * note.transpose, _resonance);
      if (_highpass) highpass.Tune(_highpass.At(filterProgress) * note.transpose, _resonance);
      if (_bandpass) bandpass.Tune(_bandpass.At(filterProgress) * note.transpose, _resonance);
    }

    const float bend = _fmIndex > 0 ? fmDepth * std::sin(kTurn * fmPhase) : 0;
    // Noise maps the generator's 32 bits onto -1..1. For the other waves the bend shifts only
    // where the wave is read, not the running phase, so FM does not make the pitch drift.
    float sample =
        _wave == Wave::Noise ? static_cast<float>(noise()) * 0x1p-31f - 1 : Oscillate(Wrap(phase + bend), step);
    // Wrapping keeps the phase small; a growing float would lose precision over a long note.
    phase = Wrap(phase + step);
    fmPhase = Wrap(fmPhase + step * _fmRatio);

    if (_lowpass) sample = lowpass.Process(sample).low;
    if (_highpass) sample = highpass.Process(sample).high;
    if (_bandpass) sample = bandpass.Process(sample).band;
    // Tremolo only lowers the level: a depth of 0.5 swings it between 0.5 and 1, and holds it at
    // 0.75 during the delay.
    sample *= Envelope(time, held) * (1 - (_tremolo.depth - _tremolo.At(time)) / 2);
    // Dividing by tanh(_drive) keeps full scale at full scale. Drive follows the envelope, so loud
    // parts distort more than the fading end, and gain comes last, so it changes the level but not
    // the distortion.
    samples[i] = _gain * (_drive > 0 ? std::tanh(_drive * sample) / std::tanh(_drive) : sample);
  }
  return samples;
}

float Voice::Oscillate(float phase, float phaseStep) const {
  switch (_wave) {
    case Wave::Triangle:
      // The shift by 0.75 makes the triangle start at 0 and rise, like the sine. It has no jumps
      // to smooth.
      return 4 * std::abs(Wrap(phase + 0.75f) - 0.5f) - 1;
    case Wave::Square:
      // The square jumps twice per turn, up at 0 and down at 0.5, so the second correction is
      // moved by half a turn and subtracted.
      return (phase < 0.5f ? 1 : -1) + SmoothStep(phase, phaseStep) - SmoothStep(Wrap(phase + 0.5f), phaseStep);
    case Wave::Saw:
      return 2 * phase - 1 - SmoothStep(phase, phaseStep);
    default:
      return std::sin(kTurn * phase);
  }
}

float Voice::Envelope(float time, float heldSeconds) const {
  float level = std::min(time / _attack, 1.0f);
  // The decay starts from exactly 1 where the attack ends, so the level does not jump. With a
  // sustain of 0.5, it is about 0.68 one _decay later.
  if (_decay > 0 && time > _attack) level = _sustain + (1 - _sustain) * std::exp((_attack - time) / _decay);
  // Stays at 1 while the note is held, then falls to 0 over the release. Squaring it eases the
  // end: halfway through, a quarter of the level is left.
  const float left = engine::Clamp01(1 - (time - heldSeconds) / _release);
  return level * left * left;
}

}  // namespace bake
