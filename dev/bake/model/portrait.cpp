/*
 * Draws a model into a picture on the processor alone. Frame turns, projects and scales the
 * triangles into pixels, and Rasterise keeps the nearest Corner for each cell of a Grid. Shadows,
 * sky light, outline and creases are then judged from the neighbouring cells of that grid, so a
 * surface hidden from the eye has no effect on them. PaintPortrait works at three times the asked
 * size and averages each block of cells into one pixel. The model's `portrait` must be set before
 * the call.
 */
#include "bake/model/portrait.h"

#include <fmt/format.h>

#include <glm/gtx/euler_angles.hpp>

#include "bake/model/raster.h"
#include "bake/model/surface.h"

namespace bake::model {
namespace {

constexpr int kOversampling = 3;
/// Shares of the picture's side.
constexpr float kOutlineWidth = 0.012f;
// Has to stay wider than the outline, which is drawn outside the silhouette and would otherwise be
// cut off at the picture's edge.
constexpr float kMargin = 0.03f;
constexpr float kCreaseDepth = 0.03f;
/// The eye's distance, in model radii.
constexpr float kEyeDistance = 6;
constexpr float kFar = 1e6f;

// The studio, seen from the eye: x right, y up, z away.
const Vec3 kToKey = glm::normalize(Vec3(-0.5f, 0.7f, -0.6f));
const Vec3 kToRim = glm::normalize(Vec3(0.8f, 0.4f, 0.35f));
constexpr Vec3 kKey{0.52f, 0.47f, 0.38f};
constexpr Vec3 kSky{0.8f, 0.82f, 0.88f};
constexpr Vec3 kBounce{0.62f, 0.58f, 0.68f};
constexpr Vec3 kRim{0.3f, 0.42f, 0.5f};
constexpr Vec3 kInk{0.11f, 0.09f, 0.2f};

/// The triangles as the eye sees them, in pixels of a square of `side`, bottom row first.
std::vector<Triangle> Frame(const Model& model, int side) {
  const Vec2 view = glm::radians(*model.portrait);
  // Turns about y first, then x. The half turn brings the model's +z front round to -z, where the
  // eye is.
  const glm::mat3 turn(glm::eulerAngleXY(-view.y, glm::pi<float>() + view.x));
  std::vector<Triangle> triangles;
  for (const auto& surface : BuildSurfaces(model, Detail::Picture)) {
    triangles.insert(triangles.end(), surface.begin(), surface.end());
  }
  Vec3 min, max;
  // `min` and `max` change only after the whole pass, so `change` still reads the bounds that the
  // previous pass left.
  const auto move = [&](auto change) {
    Vec3 low(kFar), high(-kFar);
    for (Triangle& triangle : triangles) {
      for (Corner& corner : triangle) {
        change(corner);
        low = glm::min(low, corner.position);
        high = glm::max(high, corner.position);
      }
    }
    min = low;
    max = high;
  };
  move([&](Corner& corner) {
    corner.position = turn * corner.position;
    corner.normal = turn * corner.normal;
  });
  // Perspective: at six radii, a point one radius nearer than the centre grows by 6/5 and one as
  // far behind shrinks to 6/7. Depth itself stays undivided.
  move([&, eye = kEyeDistance * glm::length(max - min) / 2](Corner& corner) {
    const Vec3 p = corner.position - (min + max) / 2.f;
    corner.position = Vec3(Vec2(p) * eye / (eye + p.z), p.z);
  });
  // Depth is scaled with x and y, so later steps can compare it with shares of the side. With a
  // `side` of 768, the longer extent fills about 722 pixels.
  move([&, scale = side * (1 - 2 * kMargin) / std::max(max.x - min.x, max.y - min.y)](Corner& corner) {
    corner.position = (corner.position - (min + max) / 2.f) * scale + Vec3(side / 2.f, side / 2.f, 0);
  });
  return triangles;
}

/// The nearest surface at each pixel; `kFar` deep where there is none.
Grid<Corner> Rasterise(const Model& model, const std::vector<Triangle>& triangles, int side) {
  Grid<Corner> pixels(side, side, Corner{Vec3(kFar), {}});
  double looked = 0;
  for (const auto& [a, b, c] : triangles) {
    // This z depends on the projected x and y alone, so its sign tells front from back after
    // perspective too. Edge-on triangles go as well.
    if (FaceNormal({a, b, c}).z >= 0) continue;
    if (looked > kMostLooked) {
      model.where.Fail(fmt::format(
          "the portrait of model {} takes more than {:.0f} looks at its pixels, more than the build draws in seconds; "
          "make its shapes fewer or plainer",
          model.name, kMostLooked));
    }
    looked += pixels.Cover({a.position, b.position, c.position}, [&](int x, int y, Vec3 w) {
      const Vec3 position = a.position * w.x + b.position * w.y + c.position * w.z;
      if (position.z >= pixels.At(x, y).position.z) return;
      pixels.At(x, y) = {position, glm::normalize(a.normal * w.x + b.normal * w.y + c.normal * w.z),
                         a.color * w.x + b.color * w.y + c.color * w.z, a.glow};
    });
  }
  return pixels;
}

/// How much of the key light reaches a point, judged by what the eye sees on the way to the lamp.
float KeyShare(const Grid<Corner>& pixels, const Corner& point) {
  constexpr int kSteps = 14;
  const float stride = pixels.Width() * 0.009f;
  float share = 1;
  for (int step = 1; step <= kSteps; ++step) {
    // Starting one stride off the surface keeps a point from shadowing itself.
    const Vec3 probe = point.position + point.normal * stride + kToKey * (stride * step);
    const float behind = probe.z - pixels.Nearest(static_cast<int>(probe.x), static_cast<int>(probe.y)).position.z;
    // Surfaces more than 28 strides in front are taken to pass clear of the ray. Three hits leave
    // 0.72 cubed, about 0.37, of the light, which gives soft edges.
    if (behind > 0 && behind < stride * kSteps * 2) share *= 0.72f;
  }
  return share;
}

/// How open a point is to the sky, judged by how far the surfaces round it rise above its own.
float Openness(const Grid<Corner>& pixels, const Corner& point, int jitter) {
  constexpr int kProbes = 10;
  const float reach = pixels.Width() * 0.06f;
  float closed = 0;
  for (int probe = 0; probe < kProbes; ++probe) {
    // Steps by the golden angle, so the probes spiral outwards evenly. The jitter turns the spiral
    // differently for each of a pixel's nine samples, and averaging them hides the pattern.
    const float angle = probe * 2.39996f + jitter * 0.7f;
    const Vec2 at = Vec2(point.position) + Vec2(std::cos(angle), std::sin(angle)) * (reach * (probe + 1) / kProbes);
    const Vec3 way = pixels.Nearest(static_cast<int>(at.x), static_cast<int>(at.y)).position - point.position;
    const float distance = glm::length(way);
    // The distance limit leaves out the empty background, and the 0.15 keeps nearly flat
    // surroundings from darkening a surface.
    if (distance > 0 && distance < reach * 3) closed += std::max(0.f, glm::dot(way, point.normal) / distance - 0.15f);
  }
  return std::max(0.3f, 1 - 0.95f * closed / kProbes);
}

Vec3 Light(const Grid<Corner>& pixels, int x, int y) {
  const Corner& point = pixels.At(x, y);
  const Vec3 normal = point.normal;
  const float key = KeyShare(pixels, point);
  const float open = Openness(pixels, point, x % kOversampling + y % kOversampling * kOversampling);
  const Vec3 ambient = glm::mix(kBounce, kSky, normal.y * 0.5f + 0.5f) * open;
  const float facing = glm::smoothstep(-0.1f, 0.9f, glm::dot(normal, kToKey));
  const float glint = glm::smoothstep(0.955f, 0.99f, glm::dot(normal, glm::normalize(kToKey + Vec3(0, 0, -1))));
  const float rim = glm::smoothstep(0.35f, 0.8f, glm::dot(normal, kToRim));
  const Vec3 lit = point.color * (ambient + kKey * facing * key) + glint * key * 0.3f + kRim * rim * open;
  // Full glow drops lamps and shadows alike, leaving the plain colour a little brighter where it
  // faces the eye.
  return glm::mix(lit, point.color + 0.22f * normal.z * normal.z * normal.z * normal.z, point.glow);
}

/// The depth of the nearest surface within `reach` of a pixel.
float NearestAround(const Grid<Corner>& pixels, int x, int y, float reach) {
  constexpr int kDirections = 12;
  static const auto kWays = [] {
    std::array<Vec2, kDirections> ways;
    for (int i = 0; i < kDirections; ++i)
      ways[i] = {std::cos(i * glm::two_pi<float>() / kDirections), std::sin(i * glm::two_pi<float>() / kDirections)};
    return ways;
  }();
  float nearest = kFar;
  for (const Vec2 way : kWays) {
    const glm::ivec2 offset = glm::round(way * reach);
    nearest = std::min(nearest, pixels.Nearest(x + offset.x, y + offset.y).position.z);
  }
  return nearest;
}

/// Premultiplied.
glm::vec4 Sample(const Grid<Corner>& pixels, int x, int y) {
  const float side = static_cast<float>(pixels.Width());
  const float depth = pixels.At(x, y).position.z;
  if (depth == kFar) {
    // Looks at two rings, because a shape thinner than the outline can slip between the points of
    // the wide one.
    const bool outline = NearestAround(pixels, x, y, side * kOutlineWidth) < kFar ||
                         NearestAround(pixels, x, y, side * kOutlineWidth / 2) < kFar;
    return outline ? glm::vec4(kInk, 1) : glm::vec4(0);
  }
  const Vec3 color = glm::min(Light(pixels, x, y), Vec3(1));
  // The line falls on the farther surface, just behind the edge of the nearer one.
  const bool crease = depth - NearestAround(pixels, x, y, side * kOutlineWidth / 3) > side * kCreaseDepth;
  return {crease ? glm::mix(color, kInk, 0.6f) : color, 1};
}

}  // namespace

engine::Bitmap PaintPortrait(const Model& model, int size) {
  const Grid<Corner> pixels = Rasterise(model, Frame(model, size * kOversampling), size * kOversampling);
  engine::Bitmap picture({size, size});
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      glm::vec4 sum(0);
      for (int i = 0; i < kOversampling * kOversampling; ++i) {
        sum += Sample(pixels, x * kOversampling + i % kOversampling, y * kOversampling + i / kOversampling);
      }
      // Dividing by the summed alpha keeps clear samples from darkening the edge: with 3 of 9
      // covered, the colour is the mean of those 3 and alpha becomes 85.
      const glm::vec4 straight(sum.a > 0 ? Vec3(sum) / sum.a : kInk, sum.a / (kOversampling * kOversampling));
      for (int channel = 0; channel < engine::Bitmap::kChannels; ++channel) {
        picture.At(x, size - 1 - y)[channel] = static_cast<uint8_t>(std::lround(straight[channel] * 255));
      }
    }
  }
  return picture;
}

}  // namespace bake::model
