/*
 * Plays sounds through the game's own SoundPlayer template and checks what a recorder hears. The
 * fixture registers the component classes, then creates the player, which the tests reach through
 * SoundPlayer::instance. One-shot sounds are taken from the recorder as a list, while running
 * music is read as its set of loops.
 */
#include "services/audio/sound_player.h"

#include <set>

#include "engine/assets/templates.h"
#include "engine/audio/sound_recorder.h"
#include "services/components.h"
#include "support/engine_test.h"

namespace game {
namespace {

class SoundPlayerTest : public support::EngineTest {
 protected:
  // The classes must be registered before the template that names them is instantiated.
  SoundPlayerTest() {
    RegisterServicesComponents();
    engine::Instantiate(*engine::LoadTemplate("Services/SoundPlayer"));
  }

  static engine::AudioSource& Source(const std::string& name) {
    return *SoundPlayer::instance->GetObject().Find(name)->GetComponent<engine::AudioSource>();
  }

  engine::SoundRecorder heard;
};

// Fifty plays of a type give its random choice room to reach all its clips, and the engine's fixed
// seed keeps the outcome repeatable. The set drops duplicates, so its size equals the sum of the
// lists only if no clip is shared or left out. Type 99 has no sounds and stays silent.
TEST_F(SoundPlayerTest, EveryTypeHasClipsOfItsOwnAndPlaysThemAll) {
  std::set<std::string> played;
  size_t listed = 0;
  for (const SoundSet& set : engine::LoadTemplate<SoundLibrary>("Data/SoundLibrary")->SoundSets()) {
    listed += set.Clips.size();
  }
  for (int type = 0; type <= static_cast<int>(SoundType::FailMusic); ++type) {
    for (int i = 0; i < 50; ++i) SoundPlayer::Play(static_cast<SoundType>(type));
    const auto sounds = heard.Take();
    EXPECT_EQ(sounds.size(), 50u) << type;
    for (const auto& sound : sounds) played.insert(sound.clip);
  }
  EXPECT_EQ(played.size(), listed);

  SoundPlayer::Play(static_cast<SoundType>(99));
  EXPECT_TRUE(heard.Take().empty());
}

// The click is lost with its disabled channel. The boss sound is heard at 0.8 * 0.5 = 0.4, its own
// channel's volume times that of the weapons channel.
TEST_F(SoundPlayerTest, ADisabledChannelIsSilentAndTheWeaponsVolumeScalesTheRest) {
  Source("UIChannel").SetEnabled(false);
  Source("BossChannel").SetVolume(0.8f);
  Source("WeaponsChannel").SetVolume(0.5f);
  SoundPlayer::Play(SoundType::Click);
  Spawn("PlaySoundOnEnable: {_type: Boss_siwang, _channel: Boss}");

  const auto sounds = heard.Take();
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].clip, "boss_dies");
  EXPECT_FLOAT_EQ(sounds[0].volume, 0.4f);
}

// Play on a disabled source starts no loop, but enabling it does, with the clip that was set in
// the meantime. A volume set later reaches the loop already running.
TEST_F(SoundPlayerTest, MusicFollowsItsSwitchAndNeverPlaysTwiceOver) {
  engine::AudioSource& music = *SoundPlayer::instance->bg_Music;
  music.clip = SoundPlayer::instance->bgmClip1;
  music.Play();
  music.Play();
  EXPECT_EQ(heard.Loops().size(), 1u);

  music.SetEnabled(false);
  music.clip = SoundPlayer::instance->bgmClip2;
  music.Play();
  EXPECT_TRUE(heard.Loops().empty());

  music.SetEnabled(true);
  music.SetVolume(0.25f);
  ASSERT_EQ(heard.Loops().size(), 1u);
  EXPECT_EQ(heard.Loops().begin()->second.clip, "battle_tune");
  EXPECT_EQ(heard.Loops().begin()->second.volume, 0.25f);
}

}  // namespace
}  // namespace game
