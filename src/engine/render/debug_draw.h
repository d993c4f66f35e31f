#pragma once

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/static.h"
#include "engine/physics/shape.h"

/// Lines and solids in the world that help a developer. The game shows none of them; a tool that wants to, listens.
namespace engine::DebugDraw {

struct Line {
  Vec3 from, to;
  Color color;
  /// 0 for one frame.
  float seconds = 0;
};

inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};

inline Event<const Line&> LineDrawn;
inline Event<const Shape&, Color> SolidDrawn;
/// That of the last solid, for drawing that names no colour of its own.
inline Static<Color> currentColor;

inline void DrawSolid(const Shape& shape, Color color) {
  currentColor = color;
  SolidDrawn.Raise(shape, color);
}

}  // namespace engine::DebugDraw
