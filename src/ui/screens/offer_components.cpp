#include "ui/screens/offer_components.h"

#include "ui/screens/banners.h"
#include "ui/screens/builder_form.h"
#include "ui/screens/gift_popups.h"
#include "ui/screens/loot_box.h"

namespace game {

void RegisterOfferComponents() {
  using engine::Register;
  Register<FormRewards, RewardBar, FormBuilder>();
  Register<FormTipWave, FormTipBoss, FormUnlockNew, FormMain, FormWave>();
  Register<FormZhupao, FormAirGift, FormOffline, FormTreasure, FormGoldRewardFive>();
}

}  // namespace game
