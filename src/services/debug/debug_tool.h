#pragma once

#include "tools/prelude.h"

/// Lines in the world that help a developer. The game shows none of them; a tool that wants to listens to `LineDrawn`.
namespace game::DebugTool {

struct Line {
  Vec3 from, to;
  Color color;
  /// 0 for one frame.
  float seconds;
};

inline constexpr Color kRed{1, 0, 0, 1};
inline Event<const Line&> LineDrawn;

/// A red circle that lies flat.
void drawCircle(const Vec3& center, float m_Radius, float dur = 0);

}  // namespace game::DebugTool
