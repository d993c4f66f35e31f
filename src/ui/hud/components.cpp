/*
 * Makes the component types of the HUD known to the engine in a single call.
 */
#include "ui/hud/components.h"

#include "ui/hud/boost_cells.h"
#include "ui/hud/button_fly_manager.h"
#include "ui/hud/currency_display.h"
#include "ui/hud/feature_entries.h"
#include "ui/hud/floaters.h"
#include "ui/hud/flying_coin.h"
#include "ui/hud/flying_icons.h"
#include "ui/hud/health_bar.h"
#include "ui/hud/position_binders.h"
#include "ui/hud/side_bar.h"
#include "ui/hud/support_gun.h"
#include "ui/hud/unlock_tip.h"
#include "ui/hud/wave_progress.h"

namespace game {

// A new HUD component needs its header above and its type in one of these lists. BoostCell and
// BoostClock are left out because they are bases with protected constructors; the classes derived
// from them are listed instead.
void RegisterHudComponents() {
  using engine::Register;
  Register<CurrencyDisplay, ExperienceLevelDisplay, HitScaler>();
  Register<CoinAndGemController, CoinImageMover, GemImageMover, GoldFlyToIcon, PassingEffect, FlyingCoin>();
  Register<WaveProses, WaveInfoShow, bossWarning, UnlockTip>();
  Register<CoinX2Cell, FireX2Cell, AutoMergeCell, CoinX2Button, AttackX2Button, UISupportGun, ButtonFlyManager>();
  Register<SlideBarManagerNew, FunctionsManager, ShopButtonTip, SildeBarManager, SildeBarCell>();
  Register<CoinTextDisplay, GiftMove, ImagePositionBlind, TextPositionBlind>();
  Register<HealthBar, HealthBarFactory, LevelupReady, LevelupReadyFactory>();
}

}  // namespace game
