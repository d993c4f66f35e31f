#pragma once

namespace game {

void RegisterHudComponents();

}  // namespace game
