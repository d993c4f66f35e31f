#pragma once

#include <string_view>

namespace game {

/// The key went down in this frame, and the `developerKeys` setting is on. Some of these keys wipe the save.
bool DeveloperKeyDown(std::string_view key);

/// Serves the keys that wipe the save, grant currency and change the stage.
void ServeDeveloperKeys();

}  // namespace game
