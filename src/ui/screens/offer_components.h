#pragma once

namespace game {

/// The shop, the reward screens and the banners.
void RegisterOfferComponents();

}  // namespace game
