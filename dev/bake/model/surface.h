#pragma once

#include "bake/model/primitives.h"

namespace bake::model {

/// The painted triangles of each part, in the model's space. Those buried in other shapes of the same part are left
/// out, and corners that other shapes crowd in on are darkened.
std::vector<std::vector<Triangle>> BuildSurfaces(const Model& model, Detail detail);

}  // namespace bake::model
