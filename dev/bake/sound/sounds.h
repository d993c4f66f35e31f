#pragma once

#include "bake/sound/mastering.h"

namespace bake {

/// Plays a recipe's voices and note lists, and brings the result to its loudness. A loop is stereo, an effect mono.
Recording RenderSound(const engine::Value& recipe, const engine::Value& instruments, float transpose = 1);

}  // namespace bake
