#pragma once

#include "bake/model/model.h"
#include "engine/render/bitmap.h"

namespace bake::model {

/// The model's picture for the interface: studio-lit, outlined and filling a transparent square. It is painted without
/// a graphics driver, so the build needs none.
engine::Bitmap PaintPortrait(const Model& model, int size);

}  // namespace bake::model
