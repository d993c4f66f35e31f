#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/scene/component.h"

namespace engine {

/// Plays its own clip, and any number of one-shots over it. It pays no heed to the time scale or to where it stands.
/// Disabling it cuts off all of its sound, and a disabled source starts none.
class AudioSource : public Component {
 public:
  static void Describe(Schema<AudioSource>& schema);

  /// Starts `clip` from its beginning.
  void Play();
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
  /// Stops the one-shots too.
  void Stop();
  /// Whether its own clip is playing; the answer is the same with or without a sound device.
  bool IsPlaying() const;

  float Volume() const { return _volume; }
  /// Also reaches what is already playing.
  void SetVolume(float volume);

  // These take effect at the next play.
  AudioClip clip;
  float pitch = 1;
  bool loop = false;
  bool playOnEnable = true;

 private:
  struct Voice {
    AudioOutput::VoiceId id;
    float volumeScale;
  };

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnFieldChanged() override { SetVolume(_volume); }
  AudioOutput::VoiceId Start(const AudioClip& sound, float volumeScale, bool looping);

  float _volume = 1;
  std::vector<Voice> _voices;
  AudioOutput::VoiceId _ownVoice = 0;
  double _endsAt = 0;
};

}  // namespace engine
