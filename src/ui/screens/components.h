#pragma once

namespace game {

void RegisterScreenComponents();

}  // namespace game
