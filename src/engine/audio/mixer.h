#pragma once

#include <array>
#include <map>
#include <memory>

#include "engine/audio/audio_output.h"
#include "engine/audio/limiter.h"

struct Mix_Chunk;

namespace engine {

/// Plays clips on the sound device. Without a device it says so once and plays nothing.
class Mixer : public AudioOutput {
 public:
  /// Twelve turrets landing the same hit should not be twelve times as loud.
  static constexpr int kMaxVoicesPerClip = 3;

  Mixer();
  ~Mixer() override;

  void SetPaused(bool paused) override;
  VoiceId Play(const Sound& sound) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override { return ChannelOf(voice) >= 0; }

 private:
  static constexpr int kChannelCount = 48;

  struct Channel {
    VoiceId voice = 0;
    const Mix_Chunk* chunk = nullptr;
  };

  Mix_Chunk* Load(const std::string& clip, float pitch);
  int ChannelOf(VoiceId voice) const;

  bool _open = false;
  Limiter _limiter;  // the audio thread's
  /// By clip and sample rate; none for a clip that failed to load.
  std::map<std::pair<std::string, int>, std::shared_ptr<Mix_Chunk>> _chunks;
  std::array<Channel, kChannelCount> _channels;
  VoiceId _lastVoice = 0;
};

}  // namespace engine
