/*
 * Tests the sound baker from both ends. Recipes written inline are rendered in memory and judged
 * by their samples or by the error they raise, while the clips in the content folder are read back
 * and measured. Pitch is checked by counting zero crossings in a time window, so no reference
 * recording is needed.
 */
#include "bake/sound/sounds.h"

#include <gmock/gmock.h>

#include "bake/yaml.h"
#include "engine/base/bytes.h"
#include "engine/base/files.h"

namespace bake {
namespace {

Recording Render(const std::string& recipe) {
  return RenderSound(ParseYaml(recipe, "test.yaml"), ParseYaml("beep: [{wave: sine}]", "instruments.yaml"));
}

int RisingCrossings(const Samples& samples, float from, float to) {
  int count = 0;
  // A sine passes zero upwards once per cycle, so a 440 Hz note gives about 440 in a one second
  // window. The sample after i is read too, so the window has to end before the last sample.
  for (size_t i = SampleCount(from); i < SampleCount(to); ++i) count += samples.at(i) <= 0 && samples.at(i + 1) > 0;
  return count;
}

Recording ReadBakedClip(const std::string& name) {
  const std::string file = engine::ReadContent("sounds/" + name + ".wav").value();
  engine::ByteReader reader(file);
  const auto header = reader.Read<engine::WavHeader>();
  Recording recording(header.channels);
  // The samples are interleaved: each frame holds one 16-bit value per channel, and dividing by
  // 32768 brings them into -1 to 1.
  for (size_t frame = 0; frame < header.dataBytes / header.frameBytes; ++frame) {
    for (Samples& samples : recording) samples.push_back(reader.Read<int16_t>() / 32768.f);
  }
  return recording;
}

TEST(Sounds, NotesComeAtTheirPitchAndTime) {
  // At this tempo a step lasts half a second: A4 fills 0 to 1, the rest 1 to 1.5 and Eb5 1.5 to
  // 2.5.
  const Samples played = Render("{tempo: 60, tracks: [{instrument: beep, notes: A4 - . Eb5 -}]}").front();
  EXPECT_NEAR(RisingCrossings(played, 0, 1), 440, 1);
  EXPECT_EQ(RisingCrossings(played, 1.1f, 1.45f), 0);
  EXPECT_NEAR(RisingCrossings(played, 1.5f, 2.5f), 622, 1);
}

TEST(Sounds, AFaultyRecipeIsNamedWithItsLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"voices: [{wave: sine, decoy: 1}]", "decoy"},
      {"voices: [{wave: sine, gain: 0}]", "silent"},
      {"tracks: [{instrument: beep, notes: C4 H4}]", "H4"},
      {"tracks: [{instrument: beep, notes: C4 - . |}]", "bar 1 has 3 steps"},
      {"tracks: [{instrument: kazoo, notes: C4}]", "no such instrument"},
      {"{loop_bars: 1, tracks: [{instrument: beep, notes: C4 . .}]}", "does not fit"},
  };
  for (const auto& [recipe, complaint] : cases) {
    EXPECT_THAT([text = recipe] { Render(text); },
                testing::ThrowsMessage<std::exception>(
                    testing::AllOf(testing::HasSubstr("test.yaml:1"), testing::HasSubstr(complaint))));
  }
}

TEST(Sounds, EveryShippedClipIsEvenlyLoudUnclippedAndFreeOfClicks) {
  const auto names = engine::ListFiles(engine::ContentRoot() + "/sounds", ".wav");
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const Recording clip = ReadBakedClip(name);
    EXPECT_NEAR(MeasureLoudness(clip, 0.1f), -21, 7);
    for (const Samples& samples : clip) {
      // The lowest sample is negated because a deep trough clips just as a high peak does.
      EXPECT_LT(std::max(std::ranges::max(samples), -std::ranges::min(samples)), 0.9f);
      // An effect starts and ends in silence, and a tune ends where it starts.
      EXPECT_NEAR(samples.back(), samples.front(), 0.02f);
    }
  }
}

}  // namespace
}  // namespace bake
