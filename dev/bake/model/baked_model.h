#pragma once

#include "bake/model/model.h"
#include "engine/base/value.h"
#include "engine/render/mesh_data.h"

namespace bake::model {

/// A model as the game loads it.
struct BakedModel {
  /// One for each part that has shapes, and one for the ground.
  std::vector<engine::MeshData> meshes;
  /// The parts as a template's objects, which name those meshes.
  engine::Value tree;
};

BakedModel Bake(const Model& model);

}  // namespace bake::model
