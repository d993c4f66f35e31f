#pragma once

#include "engine/render/debug_draw.h"
#include "tools/prelude.h"

/// Lines in the world that help a developer.
namespace game::DebugTool {

/// A red circle that lies flat.
void drawCircle(const Vec3& center, float m_Radius, float dur = 0);

}  // namespace game::DebugTool
