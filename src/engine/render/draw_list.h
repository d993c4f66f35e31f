#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/material.h"

namespace engine {

/// Where a picture is taken from.
struct Viewpoint {
  Mat4 viewProjection{1};
  Vec3 position{0};
  Vec3 right = kRight;
  Vec3 up = kUp;
  Vec3 forward = kForward;
};

/// The light that fills a map, apart from its lamps.
struct Ambience {
  /// Falls on faces that look up, and down.
  Color sky{0.62f, 0.66f, 0.78f};
  Color bounce{0.46f, 0.44f, 0.54f};
  Color rim{0.22f, 0.28f, 0.36f};
  /// Multiplies the main light's colour, so that each map can set its own mood under the same lamp.
  Color keyFilter{0.55f, 0.5f, 0.42f};
  /// Multiplies the ground where a shadow falls.
  Color shade{0.66f, 0.7f, 0.86f};
  /// Its alpha is how thick the haze is at the far end of `hazeRange`, a span of distances from the camera.
  Color haze = kClear;
  Vec2 hazeRange{50, 150};
};

struct PointLight {
  Vec3 position{0};
  float range = 1;
  Color color = kClear;
};

struct MeshDraw {
  std::string_view mesh;
  Mat4 placement{1};
  Material material;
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
  int renderQueue = Material::kTransparentQueue;
  /// Stands for all of them when they are sorted.
  Vec3 position{0};
  size_t firstVertex = 0;
  size_t vertexCount = 0;
};

/// Everything one camera sees in one frame: what the scene hands to the graphics driver.
struct DrawList {
  static constexpr size_t kMostPointLights = 2;

  Viewpoint view;
  /// None draws over what is there.
  std::optional<Color> background;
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
