/*
 * Lays out the 44 bytes before a clip's samples as a struct that is read and written as raw bytes,
 * and works out its sizes from channels and frames.
 */
#pragma once

#include <cstdint>

namespace engine {

/// The start of a baked clip: a plain 16-bit WAV file, its samples following at once.
struct WavHeader {
  static constexpr int kSampleRate = 44100;

  static WavHeader For(int channels, uint32_t frames) {
    WavHeader header;
    header.channels = static_cast<uint16_t>(channels);
    header.frameBytes = static_cast<uint16_t>(channels * sizeof(int16_t));
    header.bytesPerSecond = kSampleRate * header.frameBytes;
    header.dataBytes = frames * header.frameBytes;
    // Counts what follows this field: 44100 mono frames give 88200 data bytes and 88236 here, and
    // Seconds gives 1.
    header.restBytes = header.dataBytes + sizeof header - sizeof header.riff - sizeof header.restBytes;
    return header;
  }

  float Seconds() const { return static_cast<float>(dataBytes) / static_cast<float>(bytesPerSecond); }

  // Order and widths from here on are the file's own layout.
  char riff[4] = {'R', 'I', 'F', 'F'};
  uint32_t restBytes = 0;
  char format[8] = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  uint32_t formatBytes = 16;
  uint16_t encoding = 1;
  uint16_t channels = 0;
  uint32_t sampleRate = kSampleRate;
  uint32_t bytesPerSecond = 0;
  uint16_t frameBytes = 0;
  uint16_t sampleBits = 16;
  char data[4] = {'d', 'a', 't', 'a'};
  uint32_t dataBytes = 0;
};

}  // namespace engine
