/*
 * Keeps one turret level on offer and sells it. `Offer` sets the level, the price, the picture and
 * the text together, so the price shown is the one compared with the player's gold and charged. A
 * tap passes the checks in `OnClicked` and goes on to `BuyInto`, which auto-play calls directly;
 * each purchase ends by asking for a new offer.
 */
#include "battle/board/buy_button.h"

#include "battle/board/slot_containers.h"
#include "battle/turrets/merge_turret.h"
#include "battle/turrets/turret_access.h"
#include "core/boot/application_manager.h"
#include "core/boot/game_main.h"
#include "core/data/common.h"
#include "core/data/content_data.h"
#include "core/economy/economy_data.h"
#include "core/economy/economy_utils.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "sdk/haptics.h"
#include "services/audio/sound_player.h"
#include "ui/forms/message_prompter.h"

namespace game {

void BuyTurretButton::Describe(Schema<BuyTurretButton>& schema) {
  schema.Field("_priceText", &BuyTurretButton::_priceText)
      .Field("_robotImage", &BuyTurretButton::_robotImage)
      .Field("_shortOfCoins", &BuyTurretButton::_shortOfCoins)
      .Field("_shortPriceColor", &BuyTurretButton::_shortPriceColor);
  schema.Handler("OnClicked", &BuyTurretButton::OnClicked);
}

void BuyTurretButton::OnCreate() {
  instance = this;
  GetComponent<engine::Button>()->Bind(*this, "OnClicked");
  // Remembered before the first colour change, as `ShowAffordable` overwrites the text's colour
  // and needs this one to restore it.
  _priceColor = _priceText->GetColor();
}

void BuyTurretButton::OnFrame() { ShowAffordable(MergeProgress::Instance().Gold() >= _price); }

void BuyTurretButton::ShowAffordable(bool affordable) {
  // Runs each frame but touches the text only on a change. The optional starts out empty, so the
  // first call goes through whichever way it turns out.
  if (_shownAffordable == affordable) return;
  _shownAffordable = affordable;
  _priceText->SetColor(affordable ? _priceColor : _shortPriceColor);
  if (_shortOfCoins) _shortOfCoins->SetActive(!affordable);
}

void BuyTurretButton::RefreshPrice() {
  // Level 0 means there is nothing new to offer, and the present level and price stand.
  if (const int level = Common::GetRandomMechaBuyButton(); level != 0) Offer(level);
}

void BuyTurretButton::RefreshHightestPrice() {
  // When that level is already on sale nothing happens, and its price is not worked out again.
  if (_level != EconomyData::GetFreeChestLevel()) Offer(EconomyData::GetFreeChestLevel());
}

void BuyTurretButton::Offer(int level) {
  _level = level;
  _price = MergeTurretAccess::GetTurretPrefab(level)->CalculateBuyPrice();
  _robotImage->SetSprite(ContentDataManager::instance()->GetRobotDataOfLevel(level)->Thumbnail);
  _priceText->SetText(EconomyUtils::BigNumberToString(_price));
}

void BuyTurretButton::OnClicked() {
  constexpr int kBuyGuideStep = 0;
  GameMain::instance()->CheckGuide(kBuyGuideStep);
  ApplicationManager::GameEvent("recommend_click", "none");

  const Ref<MergeTurretButtonUi> slot = MergeTurretContainerManager::instance()->GetFirstEmptyButton();
  // Coins are checked before the slot, so a player who lacks both is told about the coins.
  if (MergeProgress::Instance().Gold() < _price) {
    Common::GetGoldRewardFiveTimes();
    return Toast(MessageType::NoCoins);
  }
  if (!slot) return Toast(MessageType::NoSlots);
  sdk::Haptic();
  BuyInto(*slot);
}

// Fills the slot without looking at what it holds, so the caller has to pass an empty one.
void BuyTurretButton::BuyInto(MergeTurretButtonUi& slot) {
  MergeProgress::Instance().IncreasePurchaseAmount(_level);
  MergeProgress::Instance().ChangeGold(-_price);
  slot.Fill(_level);
  SoundPlayer::Play(SoundType::Purchase);
  // Comes after the purchase is counted and paid for, so the next offer is made from the progress
  // as it now stands.
  RefreshPrice();
}

}  // namespace game
