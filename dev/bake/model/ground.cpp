/*
 * Paints the ground's picture on the CPU, in layers. Stains are mixed over the base colour in the
 * order they were written, then the model's triangles are projected onto two masks, one along the
 * sun and one straight down for the darkening around feet. The masks are blurred and multiplied
 * into the paint. Stains are weighed before any is painted and projections are counted as they go,
 * so that a costly model fails instead of stalling the build.
 */
#include "bake/model/ground.h"

#include <fmt/format.h>

#include "bake/model/raster.h"

namespace bake::model {
namespace {

constexpr float kPixelsPerUnit = kGroundPixelsPerUnit;
/// The most pixels that a model's stains may paint, five times what the game's maps paint: a mottle on every
/// pixel of the largest ground, repeated as often as a model may, would take an hour.
constexpr double kMostStained = 5e7;
/// Shapes no higher than this darken the ground around their feet.
constexpr float kFootHeight = 0.8f;
constexpr float kFootShade = 0.75f;
constexpr int kFootBlur = 6;
constexpr int kShadowBlur = 1;

// Hashes a lattice point to a number in 0..1. It depends on the coordinates alone, so the same
// ground is painted alike each time.
float Lattice(int x, int y) {
  uint32_t bits = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u;
  bits = (bits ^ bits >> 15) * 0x2C1B3C6Du;
  return static_cast<float>((bits ^ bits >> 13) & 0xFFFF) / 0xFFFF;
}

float Swell(Vec2 at) {
  // Floor, unlike a cast, rounds negative coordinates down too, which keeps `t` in 0..1: -0.25
  // lies in cell -1 at 0.75.
  const glm::ivec2 cell = glm::floor(at);
  const Vec2 t = glm::smoothstep(0.f, 1.f, at - Vec2(cell));
  return glm::mix(glm::mix(Lattice(cell.x, cell.y), Lattice(cell.x + 1, cell.y), t.x),
                  glm::mix(Lattice(cell.x, cell.y + 1), Lattice(cell.x + 1, cell.y + 1), t.x), t.y);
}

/// Rolling noise in 0..1 with hills about one unit apart. The second layer is turned, to hide the lattice.
float Noise(Vec2 at) {
  // The weights add up to 1, which keeps the sum in 0..1.
  return 0.65f * Swell(at) + 0.35f * Swell(Vec2(at.x * 1.5f + at.y * 1.1f, at.y * 1.5f - at.x * 1.1f));
}

/// How far outside the stain a point of its own space lies; negative within.
float Distance(const Stain& stain, Vec2 local) {
  switch (stain.form) {
    case Stain::Form::Oval:
      // Exact only along the shorter axis. With radii 4 and 2, a point at 3 on the short axis
      // gives 1, and so does one at 6 on the long axis, though it is 2 away. Reach allows for this
      // by growing both radii in proportion.
      return (glm::length(local / stain.size) - 1) * std::min(stain.size.x, stain.size.y);
    case Stain::Form::Rectangle: {
      const Vec2 beyond = glm::abs(local) - stain.size;
      // The first part measures outside the rectangle, the second within. With half sides 2 and 1,
      // the point (5, 5) gives 5 and (1, 0) gives -1.
      return glm::length(glm::max(beyond, 0.f)) + std::min(std::max(beyond.x, beyond.y), 0.f);
    }
    default:
      // Here size.x is the spacing of the noise and size.y the level below which it counts as
      // stain, so a higher level covers more ground.
      return (Noise(local / stain.size.x) - stain.size.y) * stain.size.x;
  }
}

// The least softness is 0.7 of a pixel, which smooths hard edges and keeps the two bounds of the
// smoothstep in Apply apart.
float Soft(const Stain& stain) { return std::max(stain.soft, 0.7f / kPixelsPerUnit); }

/// The first and last pixels of the ground that a stain may paint.
std::pair<glm::ivec2, glm::ivec2> Reach(const Stain& stain, const Ground& ground, const Grid<Vec3>& paint) {
  const Vec2 last(paint.Width() - 1, paint.Height() - 1);
  if (stain.form == Stain::Form::Mottle) return {glm::ivec2(0), last};
  const Vec2 reach = stain.size * (1 + (Soft(stain) + stain.rough) / std::min(stain.size.x, stain.size.y));
  // The box around the stain after its turn and scale, from the absolute values of its two ground
  // axes; a quarter turn swaps the sides.
  const Vec3 extent = glm::abs(Vec3(stain.placement[0])) * reach.x + glm::abs(Vec3(stain.placement[2])) * reach.y;
  const Vec2 centre = Vec2(stain.placement[3].x, stain.placement[3].z) - ground.min;
  // Only the near side of each end is clamped, so a stain beyond the ground ends before it starts
  // and paints nothing.
  return {glm::max((centre - Vec2(extent.x, extent.z)) * kPixelsPerUnit, Vec2(0)),
          glm::min((centre + Vec2(extent.x, extent.z)) * kPixelsPerUnit, last)};
}

void Apply(const Stain& stain, const Ground& ground, Grid<Vec3>& paint) {
  const float soft = Soft(stain);
  const Mat4 toLocal = glm::inverse(stain.placement);
  const auto [from, to] = Reach(stain, ground, paint);
  for (int y = from.y; y <= to.y; ++y) {
    for (int x = from.x; x <= to.x; ++x) {
      const Vec2 at = ground.min + Vec2(x + 0.5f, y + 0.5f) / kPixelsPerUnit;
      const glm::vec4 local = toLocal * glm::vec4(at.x, 0, at.y, 1);
      float distance = Distance(stain, {local.x, local.z});
      // Roughness moves the edge by at most `rough`, so pixels farther out than this cannot be
      // reached.
      if (distance > soft + stain.rough) continue;
      if (stain.rough > 0 && distance > -soft - stain.rough) {
        // The noise is taken in ground coordinates and shifts the distance by up to `rough` either
        // way. Pixels deeper inside skip it, as they get the full alpha regardless.
        distance += (Noise(at / (stain.rough * 2.5f)) * 2 - 1) * stain.rough;
      }
      paint.At(x, y) =
          glm::mix(paint.At(x, y), stain.color, stain.alpha * (1 - glm::smoothstep(-soft, soft, distance)));
    }
  }
}

/// 1 where `triangle`, carried along `way`, meets the ground at a point that was no higher than `highest`.
double Project(const Triangle& triangle, Vec3 way, float highest, const Ground& ground, Grid<float>& mask) {
  std::array<Vec2, 3> corners;
  Vec3 heights;
  for (int i = 0; i < 3; ++i) {
    heights[i] = triangle[i].position.y;
    // Follows `way` down to height 0, so `way` must point downwards: from (0, 6, 0) along (1, -2,
    // 0) it lands at (3, 0, 0). Corners below the ground stay where they are.
    const Vec3 landed = triangle[i].position - way * (std::max(heights[i], 0.f) / way.y);
    corners[i] = (Vec2(landed.x, landed.z) - ground.min) * kPixelsPerUnit;
  }
  return mask.Cover(corners, [&](int x, int y, Vec3 weights) {
    // Marks with 1 instead of adding, so overlapping triangles darken a pixel once. The height is
    // blended from the corners, which leaves out the parts of a triangle that are sunk in the
    // ground.
    if (const float height = glm::dot(heights, weights); height > 0 && height <= highest) mask.At(x, y) = 1;
  });
}

}  // namespace

engine::Bitmap PaintGround(const Model& model, const std::vector<std::vector<Triangle>>& surfaces) {
  const Ground& ground = *model.ground;
  // A side of 40 units becomes 720 pixels; even a tiny ground gets one.
  const glm::ivec2 size = glm::max(glm::round((ground.max - ground.min) * kPixelsPerUnit), Vec2(1));
  Grid<Vec3> paint(size.x, size.y, ground.color);
  double stained = 0;
  for (const Stain& stain : model.stains) {
    const auto [from, to] = Reach(stain, ground, paint);
    // Both ends are included, so 3 to 7 counts 5; an empty range counts 0.
    stained += double(std::max(0, to.x - from.x + 1)) * std::max(0, to.y - from.y + 1);
    if (stained > kMostStained) {
      stain.where.Fail(fmt::format(
          "with this line the stains of model {} paint {:.0f} pixels of its ground, and a model's stains paint at most "
          "{:.0f}; make them fewer or smaller",
          model.name, stained, kMostStained));
    }
  }
  for (const Stain& stain : model.stains) Apply(stain, ground, paint);

  Grid<float> shadows(size.x, size.y, 0);
  Grid<float> feet(size.x, size.y, 0);
  double looked = 0;
  for (const auto& surface : surfaces) {
    for (const Triangle& triangle : surface) {
      looked += Project(triangle, ground.sun, INFINITY, ground, shadows);
      looked += Project(triangle, {0, -1, 0}, kFootHeight, ground, feet);
      // Checked after each triangle, so the work stops soon after the limit is passed.
      if (looked > kMostLooked) {
        model.where.Fail(fmt::format(
            "the shadows of model {} take more than {:.0f} looks at the pixels of its ground, more than the build "
            "paints in seconds; make the shapes that stand on it fewer or plainer, or the sun higher",
            model.name, kMostLooked));
      }
    }
  }
  shadows.Blur(kShadowBlur);
  feet.Blur(kFootBlur);

  engine::Bitmap picture({size.x, size.y});
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      // A mask of 0 leaves the paint alone and 1 multiplies it by the shade, with the feet held to
      // kFootShade. For a shade of 0.6, full feet give 0.7, and together with full shadow 0.42.
      const Vec3 color = paint.At(x, y) * glm::mix(Vec3(1), ground.shade, shadows.At(x, y)) *
                         glm::mix(Vec3(1), ground.shade, feet.At(x, y) * kFootShade);
      const glm::u8vec4 bytes = glm::round(glm::clamp(glm::vec4(color, 1), 0.f, 1.f) * 255.f);
      std::copy_n(&bytes.x, engine::Bitmap::kChannels, picture.At(x, y));
    }
  }
  return picture;
}

}  // namespace bake::model
