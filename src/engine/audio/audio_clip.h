#pragma once

#include <string>

#include "engine/schema/codec.h"

namespace engine {

/// Names a sound of content/sounds. The default is no sound.
class AudioClip {
 public:
  AudioClip() = default;
  /// Throws an `Error` when there is no such clip.
  explicit AudioClip(std::string name);

  const std::string& Name() const { return _name; }
  /// In seconds, at pitch 1.
  float Length() const { return _length; }
  explicit operator bool() const { return !_name.empty(); }
  bool operator==(const AudioClip&) const = default;

 private:
  std::string _name;
  float _length = 0;
};

template <>
struct Codec<AudioClip> {
  static void Read(const Value& from, AudioClip& to, const ReadContext& context);
  static Value Write(const AudioClip& from) { return from ? Value(from.Name()) : Value(); }
};

}  // namespace engine
