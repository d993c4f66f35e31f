/*
 * Finds the cells seen from a point within a radius, by shadow casting. Each octant is mapped onto
 * octant zero, so the scan handles a single wedge. There a queue holds portions of columns between
 * two directions; scanning one from the top down splits it at opaque cells and queues what stays
 * open for the next column. Octants share the viewer's cell, so `setFoV` must accept repeated
 * calls.
 */
#include "tools/geometry/line_of_sight.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace tools::LOSUtil {
namespace {

constexpr int kOctants = 8;

/// The highest cell of the column that the direction touches, which it does at the column's far edge.
int TopCell(int x, DirectionVector top) {
  // Cells are centred on whole numbers, so this rounds to the nearest in exact integers. For x = 2
  // and (1, 1), 5 / 2 leaves 1, which is not above 1, so the cell is 2.
  const auto [quotient, remainder] = std::div((2 * x + 1) * top.Y, 2 * top.X);
  return x == 0 ? 0 : quotient + (remainder > top.X ? 1 : 0);
}

/// The lowest, at the column's near edge.
int BottomCell(int x, DirectionVector bottom) {
  const auto [quotient, remainder] = std::div((2 * x - 1) * bottom.Y, 2 * bottom.X);
  // An exact half goes up here, which leaves out a cell touched only at its corner.
  return x == 0 ? 0 : quotient + (remainder >= bottom.X ? 1 : 0);
}

}  // namespace

void ComputeFieldOfViewWithShadowCasting(int x, int y, int radius, const CellQuery& isOpaque,
                                         const CellAction& setFoV) {
  const auto blocks = TranslateOrigin(std::cref(isOpaque), x, y);
  const auto report = TranslateOrigin(std::cref(setFoV), x, y);
  for (int octant = 0; octant < kOctants; ++octant) {
    ComputeFieldOfViewInOctantZero(TranslateOctant(blocks, octant), TranslateOctant(report, octant), radius);
  }
}

void ComputeFieldOfViewInOctantZero(const CellQuery& isOpaque, const CellAction& setFieldOfView, int radius) {
  std::queue<ColumnPortion> queue;
  for (queue.push({0, {1, 0}, {1, 1}}); !queue.empty(); queue.pop()) {
    const ColumnPortion portion = queue.front();
    // Each portion queues only the next column, so dropping those past the radius ends the loop.
    if (portion.X > radius) continue;
    ComputeFoVForColumnPortion(portion.X, portion.TopVector, portion.BottomVector, isOpaque, setFieldOfView, radius,
                               queue);
  }
}

void ComputeFoVForColumnPortion(int x, DirectionVector topVector, DirectionVector bottomVector,
                                const CellQuery& isOpaque, const CellAction& setFieldOfView, int radius,
                                std::queue<ColumnPortion>& queue) {
  std::optional<bool> lastWasOpaque;
  for (int y = TopCell(x, topVector), bottom = BottomCell(x, bottomVector); y >= bottom; --y) {
    const bool inRadius = IsInRadius(x, y, radius);
    if (inRadius) setFieldOfView(x, y);
    // Cells out of range count as opaque, so that no portion goes on behind them.
    const bool opaque = !inRadius || isOpaque(x, y);
    // The open run above ends here, and its new bottom passes the blocking cell's upper near
    // corner: for cell (3, 1) that is (5, 3).
    if (opaque && lastWasOpaque == false) queue.push({x + 1, {2 * x - 1, 2 * y + 1}, topVector});
    // Below a blocking cell the view starts again under its lower far corner.
    if (!opaque && lastWasOpaque == true) topVector = {2 * x + 1, 2 * y + 1};
    lastWasOpaque = opaque;
  }
  // An open run that reaches the bottom keeps the old lower bound.
  if (lastWasOpaque == false) queue.push({x + 1, bottomVector, topVector});
}

bool IsInRadius(int x, int y, int length) {
  const auto square = [](int64_t value) { return value * value; };
  // Measures to the cell's near corner, with both sides doubled to stay in integers. For radius 3,
  // cell (3, 2) gives 25 + 9 <= 36 and is in, while (3, 3) gives 50 and is out.
  return square(2 * x - 1) + square(2 * y - 1) <= 4 * square(length);
}

}  // namespace tools::LOSUtil
