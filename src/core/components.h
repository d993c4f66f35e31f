#pragma once

namespace game {

/// Makes the core's components known to content.
void RegisterCoreComponents();

}  // namespace game
