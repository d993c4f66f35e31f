#pragma once

namespace game {

void RegisterFormsComponents();

}  // namespace game
