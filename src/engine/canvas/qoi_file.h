#pragma once

#include <string>
#include <string_view>

#include "engine/render/bitmap.h"

// Atlas pages are stored as QOI, which decodes several times faster than PNG.
namespace engine {

/// Throws when the bytes are no such image.
Bitmap DecodeQoi(std::string_view file);
std::string EncodeQoi(const Bitmap& bitmap);

}  // namespace engine
