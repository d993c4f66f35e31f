#pragma once

namespace game {

void RegisterServicesComponents();

}  // namespace game
