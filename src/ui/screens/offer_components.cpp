/*
 * Lists the component types by hand, with one call per group of screens, so a new screen of this
 * kind needs its own entry. PurseDisplay is registered with the shop group, and its header arrives
 * through one of the other includes.
 */
#include "ui/screens/offer_components.h"

#include "ui/screens/banners.h"
#include "ui/screens/boost_popups.h"
#include "ui/screens/builder_form.h"
#include "ui/screens/gift_popups.h"
#include "ui/screens/loot_box.h"
#include "ui/screens/shop_form.h"
#include "ui/screens/sign_in.h"
#include "ui/screens/spin_wheel.h"
#include "ui/screens/store_row.h"
#include "ui/screens/task_list.h"

namespace game {

void RegisterOfferComponents() {
  using engine::Register;
  Register<FormRewards, RewardBar, FormBuilder>();
  Register<FormTipWave, FormTipBoss, FormUnlockNew, FormMain, FormWave>();
  Register<FormZhupao, FormAirGift, FormOffline, FormTreasure, FormGoldRewardFive>();
  Register<FormCoinTurbo, FormFireTurboPopup, FormAutoMerge>();
  Register<StorePopup, GemShopPopup, FormShop, ProductCard, StoreRow, PurseDisplay>();
  Register<FormSpin, SpinCell, FormSignIn, Sign, SignInBTN, SignInButton>();
  Register<FormTask, TaskCell, DailyTaskCell, NormalTaskCell>();
}

}  // namespace game
