/*
 * Plays real clips through the Mixer with SDL's disk driver, reads the written samples back and
 * measures their length and peak. The environment is set before a Mixer is made, because SDL picks
 * its driver from it when audio starts.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "engine/base/files.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

/// Mixes to a file in place of a sound card.
class MixerTest : public testing::Test {
 protected:
  MixerTest() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder / "mix").c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
  }
  ~MixerTest() override { unsetenv("SDL_AUDIODRIVER"); }

  /// Plays the sounds at once, and gives the mix from its first audible sample to its last.
  std::vector<float> Mix(const std::vector<AudioOutput::Sound>& sounds) {
    {
      // The inner block destroys the mixer before the file is read, so nothing is still writing to
      // it.
      Mixer mixer;
      std::vector<AudioOutput::VoiceId> voices;
      for (const auto& sound : sounds) {
        voices.push_back(mixer.Play(sound));
        // Holds the mix while the other sounds are added, so that they overlap instead of starting
        // one after another.
        mixer.SetPaused(true);
      }
      mixer.SetPaused(false);
      for (const auto voice : voices) {
        while (mixer.IsPlaying(voice)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    const std::string bytes = ReadFile(folder / "mix").value();
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    const auto audible = [](float sample) { return std::abs(sample) > 1e-3f; };
    // Cuts the silent tail and then the silent start, since the silence around the sounds depends
    // on timing. The base() of the reverse iterator lies just past the last audible sample, which
    // is therefore kept.
    samples.erase(std::find_if(samples.rbegin(), samples.rend(), audible).base(), samples.end());
    samples.erase(samples.begin(), std::ranges::find_if(samples, audible));
    return samples;
  }

  // The largest swing in either direction; the mix must not be empty.
  static float Peak(const std::vector<float>& mix) { return std::max(std::ranges::max(mix), -std::ranges::min(mix)); }

  support::TempFolder folder;
};

TEST_F(MixerTest, FollowsVolumeAndPitch) {
  const auto plain = Mix({{.clip = "coin_1"}});
  ASSERT_GT(plain.size(), 10'000u);
  EXPECT_NEAR(Peak(Mix({{.clip = "coin_1", .volume = 0.5f}})), Peak(plain) / 2, 0.005f);
  // Double pitch plays the clip in half the time, so about half the samples remain.
  EXPECT_NEAR(Mix({{.clip = "coin_1", .pitch = 2}}).size(), plain.size() / 2, 500);
}

TEST_F(MixerTest, AnUproarIsHeldBelowClipping) {
  std::vector<AudioOutput::Sound> uproar;
  for (const char* clip : {"boss_appears", "boss_dies", "explosion_1", "explosion_2", "level_complete", "open_box"}) {
    uproar.insert(uproar.end(), 20, {.clip = clip});
  }
  // The 120 sounds at once must reach the ceiling and not merely stay below it, which shows that
  // the limiter is at work.
  EXPECT_NEAR(Peak(Mix(uproar)), Limiter::kCeiling, 1e-4f);
}

TEST_F(MixerTest, IsSilentWithoutADevice) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Mixer mixer;
  // Play can still be called without a device, and the voice it returns counts as not playing.
  EXPECT_FALSE(mixer.IsPlaying(mixer.Play({.clip = "coin_1"})));
}

}  // namespace
}  // namespace engine
