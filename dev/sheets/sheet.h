#pragma once

#include <string>

#include "engine/render/bitmap.h"

namespace sheets {

/// Draws the contact sheet that a YAML file describes (see docs/content.md).
engine::Bitmap DrawSheet(const std::string& file);

}  // namespace sheets
