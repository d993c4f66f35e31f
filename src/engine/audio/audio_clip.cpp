/*
 * Ties a clip's name to its length by reading only the header of its WAV file, not the samples.
 * Reading one from content turns null or an empty name into no sound.
 */
#include "engine/audio/audio_clip.h"

#include <fstream>

#include "engine/audio/wav_header.h"
#include "engine/base/files.h"
#include "engine/base/log.h"

namespace engine {

AudioClip::AudioClip(std::string name) : _name(std::move(name)) {
  std::ifstream file(ContentRoot() + "/sounds/" + _name + ".wav", std::ios::binary);
  WavHeader header;
  // A file shorter than the header fails like a missing one.
  if (!file.read(reinterpret_cast<char*>(&header), sizeof header)) {
    throw Error("content/sounds has no clip named '{}'", _name);
  }
  _length = header.Seconds();
}

void Codec<AudioClip>::Read(const Value& from, AudioClip& to, const ReadContext&) {
  const std::string name = from.IsNull() ? "" : from.AsString();
  try {
    to = name.empty() ? AudioClip() : AudioClip(name);
  } catch (const Error& error) {
    // Raised again through the value, so that the fault is tied to it.
    from.Fail(error.what());
  }
}

}  // namespace engine
