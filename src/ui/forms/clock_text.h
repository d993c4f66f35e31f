#pragma once

#include <fmt/core.h>

#include <string>

namespace game {

/// "02:05" for 125; the minutes go on past an hour.
inline std::string ClockText(int seconds) { return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60); }

}  // namespace game
