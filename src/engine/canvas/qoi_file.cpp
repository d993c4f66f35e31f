/*
 * Converts between bitmaps and QOI bytes in memory, turning failures of the library into
 * exceptions.
 */
#include "engine/canvas/qoi_file.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#define QOI_IMPLEMENTATION
#define QOI_NO_STDIO
#include <qoi.h>

#include "engine/base/log.h"

namespace engine {

using Allocated = std::unique_ptr<void, decltype(&std::free)>;

Bitmap DecodeQoi(std::string_view file) {
  qoi_desc header;
  // The library allocates with malloc, so `std::free` releases the pixels, also when creating the
  // bitmap throws.
  const Allocated pixels(qoi_decode(file.data(), int(file.size()), &header, Bitmap::kChannels), std::free);
  if (!pixels) throw Error("a baked picture is damaged; build the content again");
  Bitmap bitmap({int(header.width), int(header.height)});
  // Decoding to `kChannels` gives the buffer the bitmap's pixel format, whatever channel count the
  // file itself names.
  std::memcpy(bitmap.rgba.data(), pixels.get(), bitmap.rgba.size());
  return bitmap;
}

std::string EncodeQoi(const Bitmap& bitmap) {
  const qoi_desc header{unsigned(bitmap.width), unsigned(bitmap.height), Bitmap::kChannels, QOI_SRGB};
  int length = 0;
  const Allocated file(qoi_encode(bitmap.rgba.data(), &header, &length), std::free);
  if (!file) throw Error("a picture of {}x{} cannot be stored", bitmap.width, bitmap.height);
  return {static_cast<const char*>(file.get()), size_t(length)};
}

}  // namespace engine
