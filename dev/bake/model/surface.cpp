#include "bake/model/surface.h"

#include <algorithm>

namespace bake::model {
namespace {

constexpr float kTolerance = 1e-3f;
/// How upright a face must be to wear a shape's cap colour, and how overturned to be out of sight in scenery.
constexpr float kCapSlope = 0.55f;
constexpr float kUndersideSlope = -0.75f;
/// The surface area below which a shape casts no shadow.
constexpr float kSmallestCaster = 0.3f;
constexpr int kShadowSides = 5;
constexpr float kCrowdingReach = 0.2f;
/// What a wholly enclosed corner's colour is multiplied by: shade is cool, never grey.
constexpr Vec3 kCrowdedShade{0.66f, 0.65f, 0.77f};

/// One shape's surface, which can tell whether a point lies within it.
class Solid {
 public:
  Solid(const Shape& shape, Detail detail) : shape(shape), triangles(Tessellate(shape, detail)) {
    for (const Triangle& triangle : triangles) {
      for (const Corner& corner : triangle) {
        min = glm::min(min, corner.position);
        max = glm::max(max, corner.position);
      }
    }
    if (detail != Detail::Picture && shape.arc == 360) FindPlanes();
  }

  bool Contains(Vec3 point) const {
    if (_planes.empty() || glm::any(glm::lessThan(point, min)) || glm::any(glm::greaterThan(point, max))) return false;
    return std::ranges::all_of(_planes,
                               [&](glm::vec4 plane) { return glm::dot(plane, glm::vec4(point, 1)) < -kTolerance; });
  }

  float Area() const {
    float area = 0;
    for (const Triangle& triangle : triangles) area += glm::length(FaceNormal(triangle)) / 2;
    return area;
  }

  Vec3 Centre() const { return (min + max) / 2.f; }

  bool IsNear(const Solid& other) const {
    return glm::all(glm::lessThan(min - kCrowdingReach, other.max)) &&
           glm::all(glm::lessThan(other.min, max + kCrowdingReach));
  }

  Shape shape;
  std::vector<Triangle> triangles;
  Vec3 min{INFINITY};
  Vec3 max{-INFINITY};

 private:
  /// For a shape that is not convex, the space behind all its faces is only a part of it, which errs on the safe side.
  void FindPlanes() {
    if (shape.primitive == Primitive::Lathe || shape.primitive == Primitive::Sheet ||
        shape.primitive == Primitive::Disc) {
      return;  // These may be open.
    }
    for (const Triangle& triangle : triangles) {
      const Vec3 normal = glm::normalize(FaceNormal(triangle));
      _planes.emplace_back(normal, -glm::dot(normal, triangle[0].position));
    }
  }

  std::vector<glm::vec4> _planes;
};

Shape Coarsened(Shape shape) {
  shape.bevel = 0;
  if (shape.primitive != Primitive::Rock)
    shape.sides = std::clamp(shape.sides > 0 ? shape.sides - 3 : kShadowSides, 3, 2 * kShadowSides);
  return shape;
}

/// The share of the space before a corner that other shapes take up.
float Crowding(const Corner& corner, const std::vector<const Solid*>& neighbours) {
  constexpr int kProbes = 14;
  constexpr float kGoldenAngle = 2.39996f;
  int blocked = 0;
  for (int probe = 0; probe < kProbes; ++probe) {
    const float height = 1 - 2 * (probe + 0.5f) / kProbes;
    const float across = std::sqrt(1 - height * height);
    const Vec3 spread(across * std::cos(probe * kGoldenAngle), height, across * std::sin(probe * kGoldenAngle));
    const Vec3 point = corner.position + (corner.normal + spread * 0.9f) * (kCrowdingReach / 2);
    blocked += std::ranges::any_of(neighbours, [&](const Solid* other) { return other->Contains(point); });
  }
  return static_cast<float>(blocked) / kProbes;
}

bool IsBuried(const Triangle& triangle, int part, const std::vector<const Solid*>& neighbours) {
  return std::ranges::any_of(neighbours, [&](const Solid* other) {
    return other->shape.part == part &&
           std::ranges::all_of(triangle, [&](const Corner& corner) { return other->Contains(corner.position); });
  });
}

bool IsUnderside(const Triangle& triangle) { return glm::normalize(FaceNormal(triangle)).y < kUndersideSlope; }

bool IsUnderground(const Triangle& triangle) {
  return std::ranges::all_of(triangle, [](const Corner& corner) { return corner.position.y < 0; });
}

void PaintTriangle(Triangle& triangle, const Solid& solid, const std::vector<const Solid*>& neighbours) {
  const Paint& paint = solid.shape.paint;
  const bool capped = paint.cap && glm::normalize(FaceNormal(triangle)).y > kCapSlope;
  const float height = solid.max.y - solid.min.y;
  for (Corner& corner : triangle) {
    const float up = height > kTolerance ? (corner.position.y - solid.min.y) / height : 1;
    corner.color = capped ? *paint.cap : glm::mix(paint.bottom, paint.top, up);
    corner.color *= glm::mix(Vec3(1), kCrowdedShade, Crowding(corner, neighbours) * (1 - paint.glow));
    corner.glow = paint.glow;
  }
}

/// Only the nearest shapes shade a shape: shapes piled on one spot would otherwise cost the square of their number for
/// each, and a build of minutes. No model of the game's own comes near the limit, so what it bakes is unchanged.
void KeepNearest(const Solid& solid, std::vector<const Solid*>& neighbours) {
  constexpr size_t kMostNeighbours = 64;
  if (neighbours.size() <= kMostNeighbours) return;
  const auto distance = [centre = solid.Centre()](const Solid* other) {
    return std::pair(glm::distance(centre, other->Centre()), other);
  };
  std::ranges::nth_element(neighbours, neighbours.begin() + kMostNeighbours, {}, distance);
  neighbours.resize(kMostNeighbours);
}

}  // namespace

std::vector<std::vector<Triangle>> BuildSurfaces(const Model& model, Detail detail) {
  std::vector<Solid> solids;
  for (const Shape& shape : model.shapes) {
    if (shape.fine && detail != Detail::Picture) continue;
    Solid solid(detail == Detail::Shadow ? Coarsened(shape) : shape, detail);
    if (detail != Detail::Shadow || solid.Area() > kSmallestCaster) solids.push_back(std::move(solid));
  }
  std::vector<std::vector<Triangle>> surfaces(model.parts.size());
  for (const Solid& solid : solids) {
    std::vector<const Solid*> neighbours;
    for (const Solid& other : solids) {
      // A picture finds its own shade, pixel by pixel.
      if (detail != Detail::Picture && &other != &solid && solid.IsNear(other)) neighbours.push_back(&other);
    }
    KeepNearest(solid, neighbours);
    for (Triangle triangle : solid.triangles) {
      if (IsBuried(triangle, solid.shape.part, neighbours)) continue;
      if ((model.scenery && IsUnderside(triangle)) || (model.ground && IsUnderground(triangle))) continue;
      PaintTriangle(triangle, solid, neighbours);
      surfaces[solid.shape.part].push_back(triangle);
    }
  }
  return surfaces;
}

}  // namespace bake::model
