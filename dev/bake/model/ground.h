#pragma once

#include "bake/model/primitives.h"
#include "engine/render/bitmap.h"

namespace bake::model {

/// The picture of a model's ground, nearest row first: its stains, and the soft shadows of what stands on it.
engine::Bitmap PaintGround(const Model& model, const std::vector<std::vector<Triangle>>& surfaces);

}  // namespace bake::model
