/*
 * Reads note text into entries placed by step. A word takes one step, be it a hit, a chord, a rest
 * or a hold, while a bar line takes none. Patterns are appended to the same list, so stepCount
 * runs on from one to the next.
 */
#include "bake/sound/note_list.h"

#include <fmt/core.h>

#include <sstream>

#include "bake/sound/voice.h"

namespace bake {
namespace {

constexpr float kConcertA = 440;
constexpr int kConcertASemitone = 4 * 12 + 9;
constexpr float kSoftHit = 0.5f;

/// "A4", "F#2" or "Bb3".
std::optional<float> Hertz(std::string_view name) {
  // A key's index is its semitone above C, and the dots hold the places of the black keys, which
  // is why '.' is refused as a name. "Bb3" gives 3 * 12 + 11 - 1 = 46, 11 semitones below concert
  // A, or about 233 Hz.
  constexpr std::string_view kKeys = "C.D.EF.G.A.B";
  if (name.size() < 2 || name.size() > 3 || name.front() == '.' || !std::isdigit(name.back())) return std::nullopt;
  const size_t key = kKeys.find(name.front());
  if (key == kKeys.npos || (name.size() == 3 && name[1] != '#' && name[1] != 'b')) return std::nullopt;
  const int semitone = (name.back() - '0') * 12 + static_cast<int>(key) + (name[1] == '#') - (name[1] == 'b');
  return kConcertA * std::exp2(static_cast<float>(semitone - kConcertASemitone) / 12);
}

}  // namespace

NoteList::NoteList(const engine::Value& track) : stepsPerBeat(static_cast<int>(NumberOr(track, "steps", 2, 1, 12))) {
  for (const engine::Value& name : track["play"].AsList()) Append(track.At("patterns").At(name.AsString()));
  if (!track.Find("play")) Append(track.At("notes"));
  if (entries.empty()) track.Fail("this track plays nothing");
}

void NoteList::Append(const engine::Value& text) {
  const int stepsPerBar = stepsPerBeat * kBeatsPerBar;
  int barStart = stepCount;
  std::istringstream words(text.AsString());
  for (std::string word; words >> word;) {
    if (word == "|") {
      // Only a closing bar line triggers this check, so a text must not begin with one.
      if (stepCount - barStart != stepsPerBar) {
        text.Fail(
            fmt::format("bar {} has {} steps, not {}", barStart / stepsPerBar + 1, stepCount - barStart, stepsPerBar));
      }
      barStart = stepCount;
      continue;
    }
    if (word == "-") {
      // Lengthens whatever ends exactly here, so a whole chord is held. After a rest nothing ends
      // here, and the step stays silent.
      for (Entry& entry : entries) entry.length += entry.step + entry.length == stepCount;
    } else if (word == "x" || word == "o") {
      // A hit names no pitch. Concert A stands in, and a voice with its own `pitch` ignores it.
      entries.push_back({stepCount, 1, kConcertA, word == "x" ? 1 : kSoftHit});
    } else if (word != ".") {
      std::istringstream chord(word);
      for (std::string name; std::getline(chord, name, '+');) {
        const auto hertz = Hertz(name);
        if (!hertz) text.Fail(fmt::format("\"{}\" is not a note", name));
        entries.push_back({stepCount, 1, *hertz, 1});
      }
    }
    ++stepCount;
  }
}

}  // namespace bake
