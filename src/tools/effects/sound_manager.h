#pragma once

#include "engine/audio/audio_source.h"
#include "tools/pools/object_pool.h"
#include "tools/prelude.h"
#include "tools/singletons/quill_singleton.h"

namespace tools {

namespace AudioSourceExtensions {

/// Runs `FadeVolumeInternal` on the shared helper; none without a source or any time.
std::optional<engine::RoutineHandle> FadeVolume(Ref<engine::AudioSource> audioSource, float from, float to, float time);
/// On real time.
Routine FadeVolumeInternal(Ref<engine::AudioSource> audioSource, float from, float to, float time);

}  // namespace AudioSourceExtensions

/// Plays one clip on the source beside it, and goes back to its pool.
class OneShotAudioSource : public PoolableQuillBehaviour<OneShotAudioSource> {
 public:
  void PlayOneShot(const engine::AudioClip& clip, const Vec3& position, float volume, float pitch);
  /// Lasts the clip's length in game time, whatever the pitch.
  Routine PlayOneShotInternal(engine::AudioClip clip);

  Ref<engine::AudioSource> AudioSource;

 private:
  void OnCreate() override { AudioSource = GetComponent<engine::AudioSource>(); }
  void ResetObject() override { AudioSource->Stop(); }
};

/// Plays clips on pooled sources, from its first frame on. The game's own sounds go through `SoundPlayer`.
class SoundManager : public QuillSingleton<SoundManager> {
 public:
  static void Describe(Schema<SoundManager>& schema);

  void PlayClipAtPoint(const engine::AudioClip& clip, const Vec3& position, float volume, float pitch = 1);
  void Play2DClip(const engine::AudioClip& clip, float volume, float pitch = 1);

  // A new source for positioned sounds, outside the pool.
  OneShotAudioSource& InstantiateAudioSource() const { return engine::Instantiate(*_sfxAudioSourcePrefab); }
  engine::AudioSource& InstansiateSfxAudioSource() const { return *InstantiateAudioSource().AudioSource; }

  const engine::AudioClip& PlantClip() const { return _plantClip; }

 private:
  using Pool = ObjectPool<OneShotAudioSource>;

  void OnFirstFrame() override;
  void InternalOnDestroy() override;

  engine::AudioClip _plantClip;
  Ref<OneShotAudioSource> _sfxAudioSourcePrefab;
  Ref<OneShotAudioSource> _2dsfxAudioSourcePrefab;
  Pool::Handle _audioSourcePool;
  Pool::Handle _2dAudioSourcePool;
};

}  // namespace tools
