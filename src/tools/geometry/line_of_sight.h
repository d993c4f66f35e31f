#pragma once

#include <functional>
#include <queue>

/// What can be seen from a cell of a grid, by shadow casting in whole numbers. Each octant is folded onto octant zero,
/// where x runs outwards and 0 <= y <= x.
namespace tools::LOSUtil {

using CellQuery = std::function<bool(int x, int y)>;
using CellAction = std::function<void(int x, int y)>;

/// Doubled, so that the corners of cells are whole numbers too.
struct DirectionVector {
  int X, Y;
};

/// The part of a column between two directions that has yet to be scanned.
struct ColumnPortion {
  int X;
  DirectionVector BottomVector, TopVector;
};

/// Calls `setFoV` for each visible cell; more than once for those on an axis or a diagonal.
void ComputeFieldOfViewWithShadowCasting(int x, int y, int radius, const CellQuery& isOpaque, const CellAction& setFoV);

void ComputeFieldOfViewInOctantZero(const CellQuery& isOpaque, const CellAction& setFieldOfView, int radius);
/// Queues the portions of the next column that light reaches through this one.
void ComputeFoVForColumnPortion(int x, DirectionVector topVector, DirectionVector bottomVector,
                                const CellQuery& isOpaque, const CellAction& setFieldOfView, int radius,
                                std::queue<ColumnPortion>& queue);
/// Goes by the cell's bottom left corner.
bool IsInRadius(int x, int y, int length);

template <class Callback>
auto TranslateOrigin(Callback f, int x, int y) {
  return [=](int a, int b) { return f(a + x, b + y); };
}

/// The octants are numbered anticlockwise from the positive x axis.
template <class Callback>
auto TranslateOctant(Callback f, int octant) {
  return [=](int x, int y) {
    switch (octant) {
      case 1:
        return f(y, x);
      case 2:
        return f(-y, x);
      case 3:
        return f(-x, y);
      case 4:
        return f(-x, -y);
      case 5:
        return f(-y, -x);
      case 6:
        return f(y, -x);
      case 7:
        return f(x, -y);
      default:
        return f(x, y);
    }
  };
}

}  // namespace tools::LOSUtil
