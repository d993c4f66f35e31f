/*
 * Draws a circle as short straight lines sent to the listeners of the debug line event.
 */
#include "services/debug/debug_tool.h"

namespace game::DebugTool {

using engine::DebugDraw::kRed;
using engine::DebugDraw::LineDrawn;

void drawCircle(const Vec3& center, float m_Radius, float dur) {
  constexpr float kStepRadians = 0.1f;
  if (!LineDrawn.HasListeners()) return;
  const Vec3 first = center + Vec3(m_Radius, 0, 0);
  Vec3 last = first;
  // Steps of 0.1 radians up to 6.2 give 62 lines; the one after the loop closes the remaining gap
  // to the first point.
  for (float angle = kStepRadians; angle < 2 * engine::kPi; angle += kStepRadians) {
    const Vec3 next = center + Vec3(std::cos(angle), 0, std::sin(angle)) * m_Radius;
    LineDrawn.Raise({std::exchange(last, next), next, kRed, dur});
  }
  LineDrawn.Raise({first, last, kRed, dur});
}

}  // namespace game::DebugTool
