#pragma once

#include "bake/model/primitives.h"
#include "engine/render/bitmap.h"

namespace bake::model {

constexpr float kGroundPixelsPerUnit = 18;
/// The most pixels of a ground's picture each way, which every device draws.
constexpr int kLargestGround = 2048;

/// The picture of a model's ground, nearest row first: its stains, and the soft shadows of what stands on it.
engine::Bitmap PaintGround(const Model& model, const std::vector<std::vector<Triangle>>& surfaces);

}  // namespace bake::model
