#pragma once

#include <functional>

namespace game {

/// Shows a rewarded video with game time held until it ends. False, with time running again, when it was refused.
bool ShowVideoHoldingTime(std::function<void(bool success)> onEnd);

}  // namespace game
