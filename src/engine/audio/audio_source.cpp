/*
 * Starts sounds on the current output and remembers their voices, so that volume changes and Stop
 * reach the ones still playing. Whether its own clip is playing is told from the clock alone, not
 * from the output.
 */
#include "engine/audio/audio_source.h"

#include <limits>

namespace engine {

void AudioSource::Describe(Schema<AudioSource>& schema) {
  schema.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::_volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnEnable", &AudioSource::playOnEnable);
  schema.Handler("Play", &AudioSource::Play).Handler("Stop", &AudioSource::Stop);
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::Play() {
  if (!clip || !IsActiveAndEnabled()) return;
  // Ends the last playing of its own clip so that it restarts instead of overlapping; one-shots go
  // on.
  if (AudioOutput* output = AudioOutput::Current()) output->Stop(_ownVoice);
  _ownVoice = Start(clip, 1, loop);
  // A 3 second clip at pitch 1.5 ends after 2 seconds.
  _endsAt = loop ? std::numeric_limits<double>::infinity() : Time::RealNow() + clip.Length() / pitch;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  if (oneShot && IsActiveAndEnabled()) Start(oneShot, volumeScale, false);
}

AudioOutput::VoiceId AudioSource::Start(const AudioClip& sound, float volumeScale, bool looping) {
  AudioOutput* output = AudioOutput::Current();
  if (!output) return 0;
  // Forgets voices that have ended, so the list does not grow with every one-shot.
  std::erase_if(_voices, [&](const Voice& voice) { return !output->IsPlaying(voice.id); });
  _voices.push_back({output->Play({sound.Name(), _volume * volumeScale, pitch, looping}), volumeScale});
  return _voices.back().id;
}

void AudioSource::Stop() {
  if (AudioOutput* output = AudioOutput::Current()) {
    for (const Voice& voice : _voices) output->Stop(voice.id);
  }
  _voices.clear();
  _endsAt = 0;
}

bool AudioSource::IsPlaying() const { return Time::RealNow() < _endsAt; }

void AudioSource::SetVolume(float volume) {
  _volume = Clamp01(volume);
  if (AudioOutput* output = AudioOutput::Current()) {
    // Each voice keeps its own scale: volume 0.5 with a scale of 0.4 gives 0.2.
    for (const Voice& voice : _voices) output->SetVolume(voice.id, _volume * voice.volumeScale);
  }
}

}  // namespace engine
