#pragma once

namespace sdk {

/// From now on a simulated ad or purchase puts its card, from content/templates/Simulated, over the whole game.
void ShowSimulatedCards();

void RegisterSimulatedCards();

}  // namespace sdk
