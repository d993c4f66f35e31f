/*
 * Creates, crops and converts RGBA pictures, leaving the PNG format to stb. Pixels are packed
 * without padding between rows, which the copies and the PNG stride rely on.
 */
#include "engine/render/bitmap.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <memory>

namespace engine {

// Relies on `width` and `height` being declared before `rgba`, so they are set when its size is
// computed.
Bitmap::Bitmap(PixelSize size)
    : width(size.width), height(size.height), rgba(static_cast<size_t>(width) * height * kChannels) {}

Bitmap Bitmap::Cropped(PixelRect area) const {
  const int left = std::clamp(area.x, 0, width);
  const int top = std::clamp(area.y, 0, height);
  // Clamping from `left` keeps the width from going negative. On a picture 10 wide, x 8 with width
  // 5 keeps 2 columns.
  const int right = std::clamp(area.x + area.width, left, width);
  const int bottom = std::clamp(area.y + area.height, top, height);
  Bitmap part({right - left, bottom - top});
  // An empty part has no pixel for `At` to refer to.
  for (int y = 0; y < part.height && part.width > 0; ++y) {
    std::copy_n(At(left, top + y), part.width * kChannels, part.At(0, y));
  }
  return part;
}

std::string Bitmap::ToPng() const {
  std::string bytes;
  // Called with successive pieces of the file; it captures nothing, so that it converts to stb's
  // plain function pointer.
  const auto append = [](void* target, void* data, int size) {
    static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
  };
  stbi_write_png_to_func(append, &bytes, width, height, kChannels, rgba.data(), width * kChannels);
  return bytes;
}

std::optional<Bitmap> Bitmap::FromPng(const std::string& bytes) {
  PixelSize size;
  // Asking for `kChannels` makes stb expand pictures with fewer channels, so the buffer matches
  // `rgba` in size.
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &size.width,
                            &size.height, nullptr, kChannels),
      &stbi_image_free);
  if (!pixels) return std::nullopt;
  Bitmap bitmap(size);
  std::copy_n(pixels.get(), bitmap.rgba.size(), bitmap.rgba.begin());
  return bitmap;
}

}  // namespace engine
