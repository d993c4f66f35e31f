/*
 * Turns a Shape into triangles in the model's space. Untransformed builds the primitive about its
 * own origin: round ones as an Outline swept by Revolve, the others by their own builders.
 * Tessellate then tapers, places and cleans the result, in that order. The builders may emit
 * triangles in either winding and of no area, since Tessellate turns and drops them, but their
 * normals must point outwards because the winding is judged by them.
 */
#include "bake/model/primitives.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>
#include <random>

namespace bake::model {
namespace {

using Surface = std::vector<Triangle>;

constexpr float kQuarterTurn = glm::half_pi<float>();
constexpr int kDefaultSides = 8;
constexpr int kPictureSides = 28;
constexpr int kPictureBevelSteps = 4;
/// A box's bevel, as a share of its shortest edge.
constexpr float kDefaultBevel = 0.2f;
/// Cosine of the sharpest bend of a lathe's outline that is still shaded round.
constexpr float kSmoothBend = 0.6f;
constexpr float kRockRoughness = 0.2f;

/// A point of the outline that a round shape is turned from: x is the radius, y the height.
struct OutlinePoint {
  Vec2 position;
  Vec2 normal;
};
using Outline = std::vector<OutlinePoint>;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
// Points to the right of the direction of travel, so outlines must climb on their outer side and
// polygons run anticlockwise: going up from (1, 0) to (1, 1) gives (1, 0). The two points must
// differ, as a zero length has no direction.
Vec2 Outward(Vec2 from, Vec2 to) { return glm::normalize(Vec2(to.y - from.y, from.x - to.x)); }

void AddQuad(Surface& surface, const Corner& a, const Corner& b, const Corner& c, const Corner& d) {
  surface.push_back({a, b, c});
  surface.push_back({a, c, d});
}

// Adds both ends, so `steps` + 1 points. A radius of 0 puts them all in one place with different
// normals, which makes a sharp edge.
void AddArc(Outline& outline, Vec2 centre, float radius, float from, float to, int steps) {
  for (int step = 0; step <= steps; ++step) {
    const float angle = std::lerp(from, to, static_cast<float>(step) / steps);
    const Vec2 normal(std::cos(angle), std::sin(angle));
    outline.push_back({centre + normal * radius, normal});
  }
}

/// Shades gentle bends round and leaves the others sharp.
Outline FromPoints(const std::vector<Vec2>& points) {
  Outline outline;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    // A repeated point would give a segment without a direction.
    if (points[i] == points[i + 1]) continue;
    const Vec2 normal = Outward(points[i], points[i + 1]);
    // At a 45 degree bend the cosine is 0.71, so both segments share one point with the averaged
    // normal. At 90 degrees it is 0, and the point is added twice, each with its own normal. The
    // joint between the last and first points of a closed outline is not compared and stays sharp.
    if (!outline.empty() && glm::dot(outline.back().normal, normal) > kSmoothBend) {
      outline.back().normal = glm::normalize(outline.back().normal + normal);
    } else {
      outline.push_back({points[i], normal});
    }
    outline.push_back({points[i + 1], normal});
  }
  return outline;
}

// Sweeps the outline round the y axis, with the arc centred on +z; the cut ends of a partial arc
// stay open. Four full sides put corners at -45 and 45 degrees, so a face looks along +z. An odd
// number does that without the extra half side.
Surface Revolve(const Outline& outline, int sides, float arc) {
  const auto corner = [&](size_t row, int side) {
    // Half a side on, so that a shape of few sides shows a face to the front.
    const float angle = glm::radians(arc) * (static_cast<float>(side) / sides - 0.5f) +
                        (arc == 360 && sides % 2 == 0 ? glm::pi<float>() / sides : 0);
    const auto turn = [&](Vec2 v) { return Vec3(v.x * std::sin(angle), v.y, v.x * std::cos(angle)); };
    return Corner{turn(outline[row].position), turn(outline[row].normal)};
  };
  Surface surface;
  for (size_t row = 0; row + 1 < outline.size(); ++row) {
    for (int side = 0; side < sides; ++side) {
      AddQuad(surface, corner(row, side), corner(row, side + 1), corner(row + 1, side + 1), corner(row + 1, side));
    }
  }
  return surface;
}

// Each ring has `steps` + 1 points per upright edge, pushed out from the corners of an inner core.
// Neighbouring quadrants meet at the same angle, so the quad between them is a flat side. `bevel`
// may be at most half the shortest edge, or the core turns inside out. At 0 the bevel quads have
// no area, and 12 triangles remain after Tessellate.
Surface Box(Vec3 size, float bevel, int steps) {
  const Vec3 core = size / 2.f - bevel;
  Outline rows;
  AddArc(rows, {0, -core.y}, bevel, -kQuarterTurn, 0, steps);
  AddArc(rows, {0, core.y}, bevel, 0, kQuarterTurn, steps);
  const int perCorner = steps + 1;
  const auto corner = [&](const OutlinePoint& row, int index) {
    // The remainder lets the index one past the last wrap round to the first and close the ring.
    const int quadrant = index / perCorner % 4;
    const float angle = kQuarterTurn * (quadrant + static_cast<float>(index % perCorner) / steps);
    const Vec3 out(std::cos(angle), 0, std::sin(angle));
    const Vec3 centre(quadrant == 0 || quadrant == 3 ? core.x : -core.x, row.position.y,
                      quadrant < 2 ? core.z : -core.z);
    return Corner{centre + out * row.position.x, out * row.normal.x + Vec3(0, row.normal.y, 0)};
  };
  Surface surface;
  for (size_t row = 0; row + 1 < rows.size(); ++row) {
    for (int i = 0; i < 4 * perCorner; ++i) {
      AddQuad(surface, corner(rows[row], i), corner(rows[row], i + 1), corner(rows[row + 1], i + 1),
              corner(rows[row + 1], i));
    }
  }
  // The first and last rows have no outward offset, so all points of a quadrant meet there and one
  // of each is enough to close the end.
  for (const OutlinePoint& end : {rows.front(), rows.back()}) {
    AddQuad(surface, corner(end, 0), corner(end, perCorner), corner(end, 2 * perCorner), corner(end, 3 * perCorner));
  }
  return surface;
}

// Runs from the bottom centre to the top centre. `bevel` may reach the radius but not half the
// height or more than it: at the full radius the flat ends vanish and a capsule is left.
Outline Cylinder(float radius, float height, float bevel, int steps) {
  Outline outline{{{0, -height / 2}, {0, -1}}};
  AddArc(outline, {radius - bevel, bevel - height / 2}, bevel, -kQuarterTurn, 0, steps);
  AddArc(outline, {radius - bevel, height / 2 - bevel}, bevel, 0, kQuarterTurn, steps);
  outline.push_back({{0, height / 2}, {0, 1}});
  return outline;
}

// A last number without a partner is ignored.
std::vector<Vec2> Pairs(const std::vector<float>& numbers, size_t first) {
  std::vector<Vec2> points;
  for (size_t i = first; i + 1 < numbers.size(); i += 2) points.emplace_back(numbers[i], numbers[i + 1]);
  return points;
}

// The sum is twice the signed area, negative for a clockwise polygon. Outward and AddFace both
// depend on the order set here.
std::vector<Vec2> Anticlockwise(std::vector<Vec2> polygon) {
  float area = 0;
  for (size_t i = 0; i < polygon.size(); ++i) area += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
  if (area < 0) std::ranges::reverse(polygon);
  return polygon;
}

/// Fills an anticlockwise polygon at depth `z` by clipping its ears.
void AddFace(Surface& surface, std::vector<Vec2> polygon, float z, float facing) {
  const auto corner = [&](Vec2 point) { return Corner{Vec3(point, z), Vec3(0, 0, facing)}; };
  // `misses` counts the corners refused in a row. A full round without an ear ends the loop, so a
  // polygon that crosses itself is left partly unfilled instead of looping for ever.
  for (size_t i = 0, misses = 0; polygon.size() >= 3 && misses < polygon.size();) {
    const size_t count = polygon.size();
    const Vec2 a = polygon[(i + count - 1) % count], b = polygon[i % count], c = polygon[(i + 1) % count];
    const auto inside = [&](Vec2 p) {
      return p != a && p != b && p != c && Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 &&
             Cross(a - c, p - c) >= 0;
    };
    // Refuses hollow corners and ears that hold another point. Points equal to the ear's own
    // corners don't count, so an outline may touch itself.
    if (Cross(b - a, c - b) < 0 || std::ranges::any_of(polygon, inside)) {
      i = (i + 1) % count;
      ++misses;
      continue;
    }
    surface.push_back({corner(a), corner(b), corner(c)});
    // `i` now stands at the following corner, or one past the end, which is why it is read modulo
    // the count.
    polygon.erase(polygon.begin() + static_cast<ptrdiff_t>(i % count));
    misses = 0;
  }
}

Surface Prism(const std::vector<Vec2>& polygon, float depth, float bevel) {
  const size_t count = polygon.size();
  std::vector<Vec2> inset;
  for (size_t i = 0; i < count; ++i) {
    const Vec2 before = Outward(polygon[(i + count - 1) % count], polygon[i]);
    const Vec2 after = Outward(polygon[i], polygon[(i + 1) % count]);
    // Moves each edge inwards by exactly `bevel`: at a right angle the normals (1, 0) and (0, 1)
    // shift the corner by `bevel` along both axes. The floor of 0.3 keeps very sharp corners from
    // shooting far across the shape.
    inset.push_back(polygon[i] - (before + after) * bevel / std::max(0.3f, 1 + glm::dot(before, after)));
  }
  Surface surface;
  for (size_t i = 0; i < count; ++i) {
    const size_t next = (i + 1) % count;
    const Vec3 out(Outward(polygon[i], polygon[next]), 0);
    const auto rim = [&](size_t at, float side) { return Corner{Vec3(polygon[at], side * (depth / 2 - bevel)), out}; };
    const auto face = [&](size_t at, float side) { return Corner{Vec3(inset[at], side * depth / 2), {0, 0, side}}; };
    AddQuad(surface, rim(i, -1), rim(next, -1), rim(next, 1), rim(i, 1));
    // The normals go from the wall's to the face's across this strip, which shades the bevel
    // round. Without a bevel the strip has no area.
    for (const float side : {-1.f, 1.f})
      AddQuad(surface, rim(i, side), rim(next, side), face(next, side), face(i, side));
  }
  for (const float side : {-1.f, 1.f}) AddFace(surface, inset, side * depth / 2, side);
  return surface;
}

/// A dented unit ball. The dents depend on the place alone, so neighbouring faces stay joined.
Surface Rock(int sides, int seed) {
  Outline outline;
  AddArc(outline, {0, 0}, 1, -kQuarterTurn, kQuarterTurn, std::max(3, sides / 2 + 1));
  Surface surface = Revolve(outline, sides, 360);
  for (Triangle& triangle : surface) {
    for (Corner& corner : triangle) {
      // Rounding to a cell absorbs tiny differences between copies of a shared corner, so they
      // draw the same dents.
      const glm::ivec3 cell = glm::round(corner.position * 23.f);
      std::minstd_rand dice(static_cast<unsigned>(seed * 7919 + cell.x * 73856 + cell.y * 19349 + cell.z * 8349));
      // The first numbers of such a simple generator are much alike for neighbouring seeds.
      dice.discard(3);
      for (int axis = 0; axis < 3; ++axis) corner.position[axis] += (dice() % 201 / 100.f - 1) * kRockRoughness;
    }
  }
  return surface;
}

Outline RoundOutline(const Shape& shape, int sides, int bevelSteps, Detail detail) {
  const std::vector<float>& size = shape.size;
  const int quarterSteps = std::max(2, (sides + 2) / 4);
  Outline outline;
  switch (shape.primitive) {
    case Primitive::Cylinder: {
      // The bevel can't pass the radius or half the height. A radius of 0.5 and a height of 0.4
      // allow 0.2, of which a picture takes 0.04 when none was asked for.
      const float most = std::min(size[0], size[1] / 2);
      const float unasked = detail == Detail::Picture ? most * kDefaultBevel : 0;
      return Cylinder(size[0], size[1], shape.bevel < 0 ? unasked : std::min(shape.bevel, most), bevelSteps);
    }
    case Primitive::Capsule:
      return Cylinder(size[0], std::max(size[1], 2 * size[0]), size[0], quarterSteps);
    case Primitive::Cone:
      return FromPoints({{0, 0}, {size[0], 0}, {0, size[1]}});
    case Primitive::Pipe: {
      const float end = size[1] / 2;
      return FromPoints({{size[2], -end}, {size[0], -end}, {size[0], end}, {size[2], end}, {size[2], -end}});
    }
    case Primitive::Lathe:
      return FromPoints(Pairs(size, 0));
    case Primitive::Disc:
      // Runs inwards so that its normal points up.
      return FromPoints({{1, 0}, {0, 0}});
    case Primitive::Torus:
      AddArc(outline, {size[0], 0}, size[1], 0, 4 * kQuarterTurn, detail == Detail::Picture ? 12 : 4);
      return outline;
    case Primitive::Dome:
      outline = FromPoints({{0, 0}, {1, 0}});
      AddArc(outline, {0, 0}, 1, 0, kQuarterTurn, quarterSteps);
      return outline;
    default:
      AddArc(outline, {0, 0}, 1, -kQuarterTurn, kQuarterTurn, std::max(3, (sides + 2) / 2));
      return outline;
  }
}

Surface Untransformed(const Shape& shape, Detail detail) {
  const bool smooth = detail == Detail::Picture && !shape.faceted;
  const int bevelSteps = smooth ? kPictureBevelSteps : 1;
  // A smooth picture overrides the shape's own number of sides; a faceted one keeps it.
  const int sides = smooth ? kPictureSides : shape.sides > 0 ? shape.sides : kDefaultSides;
  const std::vector<float>& size = shape.size;
  switch (shape.primitive) {
    case Primitive::Box: {
      const float shortest = std::ranges::min(size);
      // A sharp box is sharp to save triangles, which a picture has no need to.
      const bool unasked = shape.bevel < 0 || (shape.bevel == 0 && smooth);
      return Box({size[0], size[1], size[2]}, unasked ? shortest * kDefaultBevel : std::min(shape.bevel, shortest / 2),
                 bevelSteps);
    }
    case Primitive::Prism:
      // The unset bevel of -1 becomes 0 here, so a prism, unlike a box, gets none by default.
      return Prism(Anticlockwise(Pairs(size, 1)), size[0], std::clamp(shape.bevel, 0.f, size[0] / 2));
    case Primitive::Sheet: {
      Surface surface;
      AddFace(surface, Anticlockwise(Pairs(size, 0)), 0, 1);
      return surface;
    }
    case Primitive::Rock:
      return Rock(shape.sides > 0 ? shape.sides : 5, shape.seed);
    default:
      // A faceted shape asks for the Play outline even in a picture.
      return Revolve(RoundOutline(shape, sides, bevelSteps, smooth ? detail : Detail::Play), sides, shape.arc);
  }
}

void Taper(Surface& surface, Vec2 taper) {
  float low = INFINITY, high = -INFINITY;
  for (const Triangle& triangle : surface) {
    for (const Corner& corner : triangle) {
      low = std::min(low, corner.position.y);
      high = std::max(high, corner.position.y);
    }
  }
  // A flat shape has no height to taper over, and the slope would divide by zero.
  if (high <= low) return;
  const Vec2 slope = (taper - 1.f) / (high - low);
  for (Triangle& triangle : surface) {
    for (Corner& corner : triangle) {
      Vec3& p = corner.position;
      // For a height of 2 and a taper of 0.5 the scale is 0.75 halfway up. The floor lets a taper
      // of 0 end almost in a point without dividing the normals by zero.
      const Vec2 scale = glm::max(1.f + slope * (p.y - low), Vec2(1e-3f));
      const Vec2 across = Vec2(corner.normal.x, corner.normal.z) / scale;
      // Tilts the normal with the slanted side. It needs the position from before the taper, so it
      // comes before `p` changes; Tessellate restores its length.
      corner.normal = {across.x, corner.normal.y - glm::dot(across, slope * Vec2(p.x, p.z)), across.y};
      p = {p.x * scale.x, p.y, p.z * scale.y};
    }
  }
}

}  // namespace

Vec3 FaceNormal(const Triangle& triangle) {
  return glm::cross(triangle[1].position - triangle[0].position, triangle[2].position - triangle[0].position);
}

std::vector<Triangle> Tessellate(const Shape& shape, Detail detail) {
  constexpr float kNoArea = 1e-6f;
  Surface surface = Untransformed(shape, detail);
  if (shape.taper != Vec2(1)) Taper(surface, shape.taper);
  // The inverse transpose keeps normals square to the surface under unequal scaling, so the
  // placement must be invertible.
  const glm::mat3 normalPlacement = glm::transpose(glm::inverse(glm::mat3(shape.placement)));
  for (Triangle& triangle : surface) {
    Vec3 outward(0);
    for (Corner& corner : triangle) {
      corner.position = shape.placement * glm::vec4(corner.position, 1);
      corner.normal = glm::normalize(normalPlacement * corner.normal);
      outward += corner.normal;
    }
    // Also mends the winding that a mirroring placement reverses.
    if (glm::dot(FaceNormal(triangle), outward) < 0) std::swap(triangle[1], triangle[2]);
  }
  // Has to come before faceting, where normalising a zero normal would fail.
  std::erase_if(surface, [](const Triangle& triangle) { return glm::length(FaceNormal(triangle)) < kNoArea; });
  if (shape.faceted) {
    for (Triangle& triangle : surface) {
      const Vec3 normal = glm::normalize(FaceNormal(triangle));
      for (Corner& corner : triangle) corner.normal = normal;
    }
  }
  return surface;
}

}  // namespace bake::model
