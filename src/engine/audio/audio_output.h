#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// Where audio sources send their sound. The newest one alive is in use; with none, the game plays silently.
class AudioOutput {
 public:
  /// Names one playing of a clip. It means nothing once that has ended, and 0 never means anything.
  using VoiceId = uint64_t;

  struct Sound {
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
  };

  static AudioOutput* Current() { return _current; }

  AudioOutput() : _previous(_current) { _current = this; }
  virtual ~AudioOutput() { _current = _previous; }
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  virtual VoiceId Play(const Sound& sound) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  /// Holds all sound while the application is in the background.
  virtual void SetPaused(bool /*paused*/) {}

 private:
  static inline AudioOutput* _current = nullptr;
  AudioOutput* _previous;
};

}  // namespace engine
