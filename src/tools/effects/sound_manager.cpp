/*
 * Plays single clips on pooled audio sources and fades the volume of a source. `SoundManager`
 * fills one pool for positioned and one for flat sounds on its first frame, and playing a clip
 * before that throws. A source taken from a pool is set up, plays in its own routine and recycles
 * itself when the clip's time is over. Fades run on the shared helper instead.
 */
#include "tools/effects/sound_manager.h"

#include "tools/behaviour/quill_helper.h"
#include "tools/tweens/fast_tween.h"

namespace tools {
namespace {

using engine::AudioClip;

constexpr int kWarmPositionedSources = 15;
constexpr int kWarmFlatSources = 10;

OneShotAudioSource& TakeFrom(const ObjectPool<OneShotAudioSource>::Handle& pool) {
  if (!pool) throw engine::Error("the SoundManager cannot play before its first frame");
  return *pool->Get();
}

}  // namespace

namespace AudioSourceExtensions {

std::optional<engine::RoutineHandle> FadeVolume(Ref<engine::AudioSource> audioSource, float from, float to,
                                                float time) {
  // Without any time the volume stays as it is; it does not jump to `to`.
  if (time <= 0 || !audioSource) return std::nullopt;
  return QKQuillHelper::HelperObject().StartRoutine(FadeVolumeInternal(audioSource, from, to, time));
}

Routine FadeVolumeInternal(Ref<engine::AudioSource> audioSource, float from, float to, float time) {
  if (!audioSource) return {};
  // The lambda holds its own reference, since the tween outlasts this call, and tests it at each
  // step because the source may go during the fade.
  return FastTween::Tween(from, to, time, true, [audioSource](float volume) {
    if (audioSource) audioSource->SetVolume(volume);
  });
}

}  // namespace AudioSourceExtensions

void OneShotAudioSource::PlayOneShot(const AudioClip& clip, const Vec3& position, float volume, float pitch) {
  if (!clip) return;
  GetObject().SetPosition(position);
  AudioSource->SetVolume(volume);
  AudioSource->pitch = pitch;
  StartRoutine(PlayOneShotInternal(clip));
}

Routine OneShotAudioSource::PlayOneShotInternal(AudioClip clip) {
  AudioSource->clip = clip;
  AudioSource->Play();
  co_await engine::Seconds(clip.Length());
  Recycle();
}

void SoundManager::Describe(Schema<SoundManager>& schema) {
  schema.Base<QuillSingleton>()
      .Field("_plantClip", &SoundManager::_plantClip)
      .Field("_sfxAudioSourcePrefab", &SoundManager::_sfxAudioSourcePrefab)
      .Field("_2dsfxAudioSourcePrefab", &SoundManager::_2dsfxAudioSourcePrefab);
}

void SoundManager::OnFirstFrame() {
  _audioSourcePool = Pool::GetOrCreatePool(_sfxAudioSourcePrefab, kWarmPositionedSources);
  _2dAudioSourcePool = Pool::GetOrCreatePool(_2dsfxAudioSourcePrefab, kWarmFlatSources);
}

void SoundManager::InternalOnDestroy() {
  // A manager destroyed before its first frame has no pools yet, hence the test.
  for (const Pool::Handle& pool : {_2dAudioSourcePool, _audioSourcePool}) {
    if (pool) pool->Clean();
  }
}

void SoundManager::PlayClipAtPoint(const AudioClip& clip, const Vec3& position, float volume, float pitch) {
  // The clip is tested before a source is taken: `PlayOneShot` returns on an empty clip without
  // recycling, which would keep the source out of the pool.
  if (clip) TakeFrom(_audioSourcePool).PlayOneShot(clip, position, volume, pitch);
}

void SoundManager::Play2DClip(const AudioClip& clip, float volume, float pitch) {
  if (clip) TakeFrom(_2dAudioSourcePool).PlayOneShot(clip, Vec3(0), volume, pitch);
}

}  // namespace tools
