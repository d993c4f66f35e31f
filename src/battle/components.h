#pragma once

namespace game {

void RegisterBattleComponents();

}  // namespace game
