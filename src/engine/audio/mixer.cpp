/*
 * Plays clips through SDL_mixer on a fixed set of channels. Play gets a chunk from Load, which
 * keeps one per clip and sample rate, then takes an idle channel and stamps it with a new voice
 * number. The other calls find the channel again by that number. The sum of all channels passes
 * through the limiter on the audio thread.
 */
#include "engine/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/wav_header.h"
#include "engine/base/bytes.h"
#include "engine/base/files.h"
#include "engine/base/math.h"

namespace engine {
namespace {

constexpr int kStereo = 2;
constexpr int kBufferFrames = 1024;
constexpr int kAnyChannel = -1;
constexpr int kForever = -1;

int MixerVolume(float volume) { return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)); }

void Limit(void* limiter, Uint8* bytes, int count) {
  // The count is in bytes: 8 bytes are 2 floats, one stereo frame.
  static_cast<Limiter*>(limiter)->Process({reinterpret_cast<float*>(bytes), count / sizeof(float)});
}

}  // namespace

Mixer::Mixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    // Mixing in floats leaves the limiter an unclipped sum to work on.
    _open = Mix_OpenAudioDevice(WavHeader::kSampleRate, AUDIO_F32SYS, kStereo, kBufferFrames, nullptr, 0) == 0;
  }
  if (!_open) {
    LogInfo("No sound device, so the game plays silently: {}", SDL_GetError());
    return;
  }
  Mix_AllocateChannels(kChannelCount);
  Mix_SetPostMix(&Limit, &_limiter);
}

Mixer::~Mixer() {
  if (_open) {
    // The order matters: the limiter is unhooked before it dies, and the chunks are freed while
    // the mixer is still open.
    Mix_SetPostMix(nullptr, nullptr);
    _chunks.clear();
    Mix_CloseAudio();
  }
  // Checked apart from _open, since the subsystem may have started although no device opened.
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::SetPaused(bool paused) {
  if (_open) paused ? Mix_Pause(kAnyChannel) : Mix_Resume(kAnyChannel);
}

Mix_Chunk* Mixer::Load(const std::string& clip, float pitch) {
  // Pitches come in steps of 2 percent, which bounds how many copies of a clip are kept.
  constexpr int kPitchSteps = 50;
  // Pitches 1.1 and 1.107 both round to 55 steps, so they share one chunk at 48510 Hz.
  const int rate =
      ToInt(std::round(std::clamp(pitch, 0.25f, 4.0f) * kPitchSteps)) * WavHeader::kSampleRate / kPitchSteps;
  // The entry stays even if loading throws below, so later plays of that clip and rate get null
  // and are silent.
  const auto [entry, isNew] = _chunks.try_emplace({clip, rate});
  if (!isNew) return entry->second.get();

  std::string file = ReadContent("sounds/" + clip + ".wav").value_or("");
  // The mixer has no pitch control, but it converts a clip from whatever rate the file claims.
  auto header = ByteReader(file).Read<WavHeader>();
  header.sampleRate = rate;
  std::memcpy(file.data(), &header, sizeof header);
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
  if (!chunk) throw Error("cannot load the sound {}: {}", clip, Mix_GetError());
  entry->second.reset(chunk, &Mix_FreeChunk);
  return chunk;
}

AudioOutput::VoiceId Mixer::Play(const Sound& sound) {
  Mix_Chunk* chunk = _open ? Load(sound.clip, sound.pitch) : nullptr;
  if (!chunk) return 0;

  int free = -1, sameClip = 0;
  for (int channel = 0; channel < kChannelCount; ++channel) {
    if (!Mix_Playing(channel)) {
      free = channel;
    } else if (_channels[channel].chunk == chunk) {
      // Chunks differ by rate too, so the same clip at another pitch is counted apart.
      ++sameClip;
    }
  }
  // With no idle channel, or enough copies playing, the new sound is dropped and none is cut off.
  if (free < 0 || sameClip >= kMaxVoicesPerClip) return 0;

  Mix_Volume(free, MixerVolume(sound.volume));
  Mix_PlayChannel(free, chunk, sound.loop ? kForever : 0);
  _channels[free] = {++_lastVoice, chunk};
  return _lastVoice;
}

int Mixer::ChannelOf(VoiceId voice) const {
  const int channel = static_cast<int>(std::ranges::find(_channels, voice, &Channel::voice) - _channels.begin());
  // Channels never used hold voice 0, so 0 must be ruled out, and a finished voice keeps its
  // number until its channel is reused.
  return voice != 0 && channel < kChannelCount && Mix_Playing(channel) ? channel : -1;
}

void Mixer::SetVolume(VoiceId voice, float volume) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void Mixer::Stop(VoiceId voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

}  // namespace engine
