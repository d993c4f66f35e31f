/*
 * Bakes sound recipes into WAV clips. For each clip a Performance mixes voices and tracks into one
 * recording, and Master then gives it echo, its final length and its loudness, so it must come
 * last. A recipe with `loop_bars` fills an exact number of bars, while any other ends where it
 * fades from hearing. BakeSounds also records which recipe file each clip came from.
 */
#include "bake/sound/sounds.h"

#include <fmt/core.h>

#include <filesystem>
#include <set>

#include "bake/sound/note_list.h"
#include "bake/steps.h"
#include "bake/yaml.h"
#include "engine/assets/content_sources.h"
#include "engine/base/files.h"
#include "engine/base/log.h"

namespace bake {
namespace {

using engine::Value;

/// The ear judges a short sound by its loudest tenth of a second, and music by the phrase.
constexpr float kEffectWindowSeconds = 0.1f;
constexpr float kMusicWindowSeconds = 3;
/// Three octaves up: a variant is the same sound at another pitch.
constexpr float kHighestVariant = 8;

/// Gathers the voices and tracks of one recipe into a recording.
class Performance {
 public:
  Performance(const Value& recipe, float transpose)
      : _transpose(transpose),
        _beatSeconds(60 / NumberOr(recipe, "tempo", 120, 20, 600)),
        _swing(NumberOr(recipe, "swing", 0, 0, 0.5f)),
        _loopBeats(static_cast<int>(NumberOr(recipe, "loop_bars", 0, 1, 128)) * kBeatsPerBar),
        _recording(_loopBeats > 0 ? 2 : 1) {}

  void PlayVoice(const Value& voice) { Add(Voice(voice).Play({.transpose = _transpose}, ++_seed), 0, 1, 0); }

  void PlayTrack(const Value& track, const Value& instruments) {
    track.ExpectOnly({"instrument", "notes", "patterns", "play", "steps", "gain", "pan", "at"});
    const Value* instrument = instruments.Find(track.At("instrument").AsString());
    if (!instrument) track.At("instrument").Fail("instruments.yaml has no such instrument");
    const std::vector<Voice> voices(instrument->AsList().begin(), instrument->AsList().end());
    const float gain = NumberOr(track, "gain", 1, 0, 10);
    const float pan = NumberOr(track, "pan", 0, -1, 1);
    const float at = NumberOr(track, "at", 0, 0, 60);

    const NoteList notes(track);
    // A loop repeats the notes until it is full: 4 bars at 2 steps per beat make 32 steps, so 8
    // steps play four times, while 12 are refused. An effect plays its notes once. NoteList
    // refuses a track without entries, so stepCount is above 0 and may divide.
    const int steps = _loopBeats > 0 ? _loopBeats * notes.stepsPerBeat : notes.stepCount;
    if (steps % notes.stepCount != 0) track.Fail("this track does not fit the loop a whole number of times");
    for (int first = 0; first < steps; first += notes.stepCount) {
      for (const NoteList::Entry& entry : notes.entries) {
        const float start = TimeOf(first + entry.step, notes);
        // The length is the difference of two swung times, so a note still ends exactly where the
        // next step begins.
        const Note note{entry.hertz, TimeOf(first + entry.step + entry.length, notes) - start, _transpose};
        for (const Voice& voice : voices) Add(voice.Play(note, ++_seed), at + start, gain * entry.strength, pan);
      }
    }
  }

  // Moves the recording out, so the performance is spent afterwards; hence the && on the method.
  Recording Master(const Value& recipe) && {
    // The echo comes before the fold, so that its tail also wraps round to the start of the loop.
    if (recipe.Find("reverb")) AddReverb(_recording, NumberOr(recipe, "reverb", 0, 0, 1));
    if (_loopBeats > 0) {
      FoldIntoLoop(_recording, SampleCount(static_cast<float>(_loopBeats) * _beatSeconds));
    } else {
      TrimTail(_recording);
    }
    const float loudness = MeasureLoudness(_recording, _loopBeats > 0 ? kMusicWindowSeconds : kEffectWindowSeconds);
    // Silence measures minus infinity, and no finite gain would bring that to the target.
    if (!std::isfinite(loudness)) recipe.Fail("this sound is silent");
    // The difference is the gain needed: a sound measured at -32 with a target of -20 is raised by
    // 12 dB.
    Amplify(_recording, NumberOr(recipe, "loudness", -20, -60, -10) - loudness);
    return std::move(_recording);
  }

 private:
  float TimeOf(int step, const NoteList& notes) const {
    // Swing delays the second step of a pair, so it needs an even number of steps per beat. At
    // tempo 120 with 2 steps and a swing of 0.5, step 1 starts at 0.375 s instead of 0.25 s.
    const bool swung = notes.stepsPerBeat % 2 == 0 && step % 2 == 1;
    return (static_cast<float>(step) + (swung ? _swing : 0)) * _beatSeconds / static_cast<float>(notes.stepsPerBeat);
  }

  void Add(const Samples& samples, float seconds, float gain, float pan) {
    const size_t start = SampleCount(seconds);
    for (size_t channel = 0; channel < _recording.size(); ++channel) {
      Samples& mix = _recording[channel];
      // Channels grow by the same rule, which keeps them equally long for the loudness and the WAV
      // file. The mix never shrinks, and new room starts silent.
      if (mix.size() < start + samples.size()) mix.resize(start + samples.size());
      // The square roots keep the total power the same wherever the sound sits: the squares of
      // both levels add up to 2 * gain * gain.
      const float level = gain * std::sqrt(channel == 0 ? 1 - pan : 1 + pan);
      for (size_t i = 0; i < samples.size(); ++i) mix[start + i] += level * samples[i];
    }
  }

  float _transpose, _beatSeconds, _swing;
  // Must stay declared before _recording, whose channel count is derived from it. It is 0 for an
  // effect.
  int _loopBeats;
  Recording _recording;
  // Raised before each voice is played, so notes do not share their noise, yet a recipe draws the
  // same noise on every bake.
  uint32_t _seed = 0;
};

}  // namespace

Recording RenderSound(const Value& recipe, const Value& instruments, float transpose) {
  // `variants` is accepted here but acted on in BakeSounds, which passes each factor as
  // `transpose`.
  recipe.ExpectOnly({"loudness", "variants", "reverb", "tempo", "swing", "loop_bars", "voices", "tracks"});
  Performance performance(recipe, transpose);
  for (const Value& voice : recipe["voices"].AsList()) performance.PlayVoice(voice);
  for (const Value& track : recipe["tracks"].AsList()) performance.PlayTrack(track, instruments);
  return std::move(performance).Master(recipe);
}

void BakeSounds(const Folders& folders) {
  const std::string source = folders.source + "/sounds/";
  const std::string output = folders.output + "/sounds/";
  // Clips whose recipe has been removed or renamed must not linger.
  std::filesystem::remove_all(output);
  const Value instruments = LoadYaml(source + "instruments.yaml");

  // Spans all the recipe files, since their clips share one folder and a repeated name would
  // overwrite a file. Two variants of `hit` become hit_1 and hit_2, which also clash with a recipe
  // named hit_2.
  std::set<std::string> clips;
  engine::ContentSources sources;
  for (const std::string& file : engine::ListFiles(source, ".yaml")) {
    if (file == "instruments") continue;
    const Value sounds =
        LoadFilledYaml(source + file + ".yaml", "the file holds no recipe; it maps clip names to recipes");
    for (const auto& [name, recipe] : sounds.AsMap()) {
      const bool varied = recipe.Find("variants");
      int number = 0;
      for (const Value& transpose : varied ? recipe["variants"].AsList() : Value::List{1}) {
        if (!(transpose.AsFloat() > 0 && transpose.AsFloat() <= kHighestVariant)) {
          transpose.Fail(fmt::format("a variant is a pitch factor above 0 and up to {}", kHighestVariant));
        }
        const std::string clip = varied ? fmt::format("{}_{}", name, ++number) : name;
        if (!clips.insert(clip).second) recipe.Fail(fmt::format("there is already a clip named {}", clip));
        engine::WriteFile(output + clip + ".wav", EncodeWav(RenderSound(recipe, instruments, transpose.AsFloat())));
        sources[clip] = fmt::format("sounds/{}.yaml", file);
      }
    }
  }
  engine::WriteFile(fmt::format("{}/{}", folders.output, engine::ContentSourcesFile("sounds")),
                    engine::FormatContentSources(sources));
}

}  // namespace bake
