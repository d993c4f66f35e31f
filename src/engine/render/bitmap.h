#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A size in real pixels.
struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

/// A rectangle in real pixels.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  PixelSize Size() const { return {width, height}; }
  bool operator==(const PixelRect&) const = default;
};

/// An RGBA picture in memory, eight bits a channel, top row first.
struct Bitmap {
  static constexpr int kChannels = 4;

  Bitmap() = default;
  /// Transparent black.
  explicit Bitmap(PixelSize size);

  uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * kChannels]; }
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * kChannels]; }
  PixelSize Size() const { return {width, height}; }

  /// The part of `area` (from the top left) that lies inside the picture.
  Bitmap Cropped(PixelRect area) const;
  std::string ToPng() const;
  /// Empty when the bytes are no PNG.
  static std::optional<Bitmap> FromPng(const std::string& bytes);

  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

}  // namespace engine
