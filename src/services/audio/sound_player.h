#pragma once

#include "battle/skills/skill.h"
#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "services/audio/sound_types.h"
#include "tools/prelude.h"

namespace game {

/// The clips that one type of sound may play.
struct SoundSet {
  static void Describe(Schema<SoundSet>& schema);

  SoundType Type{};
  std::vector<engine::AudioClip> Clips;
};

/// The data asset that lists the sound sets.
class SoundLibrary : public Component {
 public:
  static void Describe(Schema<SoundLibrary>& schema);
  const std::vector<SoundSet>& SoundSets() const { return _soundsSet; }

 private:
  std::vector<SoundSet> _soundsSet;
};

/// Plays the game's sounds, with one source to a channel, and holds the music. A channel is muted by disabling its
/// source.
class SoundPlayer : public Component {
 public:
  static inline Ref<SoundPlayer> instance;

  static void Describe(Schema<SoundPlayer>& schema);
  /// `PlaySoundByType` on the scene's player; silent where there is none.
  static void Play(SoundType type, SoundChannel channel = SoundChannel::UI);

  /// Plays one of the type's clips at random, or nothing when it has none.
  void PlaySoundByType(SoundType type, SoundChannel channel);
  void playSkillHit(Skill::eType type);

  /// The comic's tune, and the game's.
  engine::AudioClip bgmClip1, bgmClip2;
  Ref<engine::AudioSource> bg_Music;

 private:
  void OnCreate() override { instance = this; }
  void OnFirstFrame() override;
  void OnMerge() { PlaySoundByType(SoundType::Merge, SoundChannel::UI); }
  void OnLevelUp() { PlaySoundByType(SoundType::LevelUP, SoundChannel::UI); }
  Ref<engine::AudioSource> SourceOf(SoundChannel channel) const;

  /// Its volume also scales every other channel.
  Ref<engine::AudioSource> _weaponsAS;
  Ref<engine::AudioSource> _weaponsASLargeVoice, _explosionsAS, _uiAS, _coinsAS, _monstersAS, _skillAS, _bossAs,
      _jijiaAs;
  Ref<SoundLibrary> _library;
  /// Its own, so that what is heard never changes what happens.
  engine::RandomStream _random;
};

}  // namespace game
