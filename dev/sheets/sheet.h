#pragma once

#include <string>

#include "engine/render/bitmap.h"

namespace sheets {

/// Draws the contact sheet that a YAML file describes (see docs/content.md): one stage, set up afresh for each cell.
engine::Bitmap DrawSheet(const std::string& file);

}  // namespace sheets
