/*
 * Picks a random clip for a requested type of sound and plays it on the audio source of the
 * requested channel. Other code goes through the static Play, which forwards to the current
 * instance, while merges and level-ups arrive as events subscribed to on the first frame. The
 * library and the sources come in through the described fields.
 */
#include "services/audio/sound_player.h"
#include "battle/board/turret_instance.h"
#include "core/progress/merge_progress.h"

namespace game {

void SoundSet::Describe(Schema<SoundSet>& schema) {
  schema.Field("Type", &SoundSet::Type).Field("Clips", &SoundSet::Clips);
}

void SoundLibrary::Describe(Schema<SoundLibrary>& schema) { schema.Field("_soundsSet", &SoundLibrary::_soundsSet); }

void SoundPlayer::Describe(Schema<SoundPlayer>& schema) {
  schema.Field("_weaponsAS", &SoundPlayer::_weaponsAS)
      .Field("_weaponsASLargeVoice", &SoundPlayer::_weaponsASLargeVoice)
      .Field("_explosionsAS", &SoundPlayer::_explosionsAS)
      .Field("_uiAS", &SoundPlayer::_uiAS)
      .Field("_coinsAS", &SoundPlayer::_coinsAS)
      .Field("_monstersAS", &SoundPlayer::_monstersAS)
      .Field("_skillAS", &SoundPlayer::_skillAS)
      .Field("_bossAs", &SoundPlayer::_bossAs)
      .Field("_jijiaAs", &SoundPlayer::_jijiaAs)
      .Field("_library", &SoundPlayer::_library)
      .Field("bgmClip1", &SoundPlayer::bgmClip1)
      .Field("bgmClip2", &SoundPlayer::bgmClip2)
      .Field("bg_Music", &SoundPlayer::bg_Music);
  schema.Handler("PlaySoundByType", &SoundPlayer::PlaySoundByType);
}

void SoundPlayer::OnFirstFrame() {
  IMergeTurretInstance::MergeIntoLevel.Subscribe(this, &SoundPlayer::OnMerge);
  MergeProgress::PlayerLevelUp.Subscribe(this, &SoundPlayer::OnLevelUp);
}

void SoundPlayer::Play(SoundType type, SoundChannel channel) {
  // The instance is set in OnCreate, so a sound asked for before that is dropped, not queued.
  if (instance) instance->PlaySoundByType(type, channel);
}

void SoundPlayer::PlaySoundByType(SoundType type, SoundChannel channel) {
  const std::vector<SoundSet>& sets = _library->SoundSets();
  // The first set of a type wins; a second set with the same Type is never heard.
  const auto set = std::ranges::find(sets, type, &SoundSet::Type);
  if (set == sets.end() || set->Clips.empty()) return;
  const engine::AudioClip& clip = set->Clips[_random.Range(0, static_cast<int>(set->Clips.size()))];
  // The volume is read from the weapons source at every call, whichever channel plays, so a change
  // there applies from the next sound on.
  SourceOf(channel)->PlayOneShot(clip, _weaponsAS->Volume());
}

void SoundPlayer::playSkillHit(Skill::eType type) {
  using enum Skill::eType;
  // A skill type without a branch of its own ends up with the ice sound, so a new type needs a
  // branch above that last line.
  const SoundType sound = type == ePoison       ? SoundType::PosionHit
                          : type == eFire       ? SoundType::FireHit
                          : type == eThunder    ? SoundType::ThunderHit
                          : type == eRewardCoin ? SoundType::CoinHit
                                                : SoundType::IceHit;
  PlaySoundByType(sound, SoundChannel::Skill);
}

Ref<engine::AudioSource> SoundPlayer::SourceOf(SoundChannel channel) const {
  switch (channel) {
    case SoundChannel::Weapons:
      return _weaponsAS;
    case SoundChannel::WeaponsLargeVoice:
      return _weaponsASLargeVoice;
    case SoundChannel::Explosions:
      return _explosionsAS;
    case SoundChannel::Coins:
      return _coinsAS;
    case SoundChannel::Monsters:
      return _monstersAS;
    case SoundChannel::Skill:
      return _skillAS;
    case SoundChannel::Boss:
      return _bossAs;
    case SoundChannel::Jijia:
      return _jijiaAs;
    // UI has no case of its own and lands here, as would a channel newly added to the enum.
    default:
      return _uiAS;
  }
}

}  // namespace game
