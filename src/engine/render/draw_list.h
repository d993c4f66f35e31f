#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/ambience.h"
#include "engine/render/blend.h"

namespace engine {

/// Where a picture is taken from.
struct Viewpoint {
  Mat4 viewProjection{1};
  Vec3 position{0};
  Vec3 right = kRight;
  Vec3 up = kUp;
  Vec3 forward = kForward;
};

struct PointLight {
  Vec3 position{0};
  float range = 1;
  Color color = kClear;
};

struct MeshDraw {
  std::string_view mesh;
  Mat4 placement{1};
  Color color = kWhite;
  Color flash = kClear;
  Blend blend = Blend::Opaque;
  int renderQueue = kTransparentQueue;
  bool castsShadow = true;
};

/// A corner of an unlit, blended quad.
struct QuadVertex {
  Vec3 position;
  Vec2 uv;
  /// Premultiplied, so an alpha of 0 adds light.
  std::array<uint8_t, 4> color;
};

/// A run of quads, four vertices each, that share a page of the picture atlas.
struct QuadDraw {
  int page = 0;
  int renderQueue = kTransparentQueue;
  /// Stands for all of them when they are sorted.
  Vec3 position{0};
  size_t firstVertex = 0;
  size_t vertexCount = 0;
};

/// Everything one camera sees in one frame: what the scene hands to the graphics driver.
struct DrawList {
  static constexpr size_t kMostPointLights = 2;

  Viewpoint view;
  Color background = kClear;
  Ambience ambience;
  /// Where the main light travels.
  Vec3 keyDirection{0, -1, 0};
  Color keyColor = kWhite;
  bool shadows = false;
  std::vector<PointLight> pointLights;
  std::vector<MeshDraw> meshes;
  std::vector<QuadDraw> quads;
  std::vector<QuadVertex> quadVertices;
};

}  // namespace engine
