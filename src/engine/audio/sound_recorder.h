#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/audio/audio_output.h"

namespace engine {

/// An output that notes what would be heard, for tests and the driver. Only its loops count as playing.
class SoundRecorder : public AudioOutput {
 public:
  /// The sounds started since the last `Take`.
  std::vector<Sound> Take() { return std::exchange(_started, {}); }
  const std::map<VoiceId, Sound>& Loops() const { return _loops; }

  VoiceId Play(const Sound& sound) override {
    _started.push_back(sound);
    if (sound.loop) _loops[_lastVoice + 1] = sound;
    return ++_lastVoice;
  }
  void SetVolume(VoiceId voice, float volume) override {
    if (IsPlaying(voice)) _loops[voice].volume = volume;
  }
  void Stop(VoiceId voice) override { _loops.erase(voice); }
  bool IsPlaying(VoiceId voice) const override { return _loops.contains(voice); }

 private:
  std::vector<Sound> _started;
  std::map<VoiceId, Sound> _loops;
  VoiceId _lastVoice = 0;
};

}  // namespace engine
