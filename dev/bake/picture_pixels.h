#pragma once

#include <string>

#include "bake/picture_sheet.h"
#include "engine/render/bitmap.h"

namespace bake {

// All of these work with premultiplied alpha.

engine::Bitmap DrawPicture(const PictureSource& picture);
engine::Bitmap ReadPng(const std::string& file);
engine::Bitmap Halve(const engine::Bitmap& bitmap);

/// Puts an ink line `width` pixels wide around all that is opaque, reaching `drop` pixels further below; fails, naming
/// `origin`, when that would take more than seconds.
void AddOutline(engine::Bitmap& bitmap, float width, float drop, const std::string& origin);

}  // namespace bake
