#pragma once

#include <string>

#include "engine/canvas/sprite.h"

namespace game {

/// Empty for a level that has no robot.
engine::Sprite RobotPicture(int level);
/// "Level 7" for a robot without a name.
std::string RobotName(int level);

}  // namespace game
