#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "bake/model/model.h"

namespace bake::model {

/// The most cells that the triangles of one picture may look at to cover it: ten times what the game's own models
/// need, and a few seconds of work. Each shape may cover the whole picture, so the work can grow with the shapes times
/// the picture.
constexpr double kMostLooked = 1e8;

/// A rectangle of values to paint pictures in.
template <typename T>
class Grid {
 public:
  Grid(int width, int height, T value)
      : _width(width), _height(height), _cells(static_cast<size_t>(width) * height, value) {}

  T& At(int x, int y) { return _cells[static_cast<size_t>(y) * _width + x]; }
  const T& At(int x, int y) const { return _cells[static_cast<size_t>(y) * _width + x]; }
  /// Places outside read as the edge.
  const T& Nearest(int x, int y) const { return At(std::clamp(x, 0, _width - 1), std::clamp(y, 0, _height - 1)); }
  int Width() const { return _width; }
  int Height() const { return _height; }

  /// Calls `visit(x, y, weights of the three corners)` for each cell whose centre the triangle covers, and says how
  /// many cells it looked at to find them.
  template <typename Visit>
  double Cover(const std::array<Vec2, 3>& corners, Visit visit) const {
    const auto side = [](Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    const auto& [a, b, c] = corners;
    const float area = side(a, b, c);
    if (area == 0) return 0;
    const glm::ivec2 from = glm::max(glm::min(a, glm::min(b, c)), Vec2(0));
    const glm::ivec2 to = glm::min(glm::max(a, glm::max(b, c)), Vec2(_width - 1, _height - 1));
    for (int y = from.y; y <= to.y; ++y) {
      for (int x = from.x; x <= to.x; ++x) {
        const Vec2 p(x + 0.5f, y + 0.5f);
        const Vec3 weights = Vec3(side(b, c, p), side(c, a, p), side(a, b, p)) / area;
        if (std::min({weights.x, weights.y, weights.z}) >= -1e-4f) visit(x, y, weights);
      }
    }
    return double(std::max(0, to.x - from.x + 1)) * std::max(0, to.y - from.y + 1);
  }

  /// Two passes of a box filter each way, which is close to a bell curve.
  void Blur(int radius) {
    for (int pass = 0; pass < 4; ++pass) {
      Grid turned(_height, _width, T{});
      for (int y = 0; y < _height; ++y) {
        T sum{};
        for (int x = -radius; x <= radius; ++x) sum += Nearest(x, y);
        for (int x = 0; x < _width; ++x) {
          turned.At(y, x) = sum / static_cast<float>(2 * radius + 1);
          sum += Nearest(x + radius + 1, y) - Nearest(x - radius, y);
        }
      }
      *this = std::move(turned);
    }
  }

 private:
  int _width;
  int _height;
  std::vector<T> _cells;
};

}  // namespace bake::model
