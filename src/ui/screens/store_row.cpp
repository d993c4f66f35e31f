/*
 * Shows one turret level in the shop and sells it for coins, gems or a video. Render derives the
 * way of buying from the level's distance to the player's best and keeps it in _availability and
 * _buyPrice, which OnClickedBuy then relies on. It runs again when the row is enabled and when
 * gold or gems change, so both stay current. Each successful purchase ends in Deliver, which puts
 * the turret on the board or queues it.
 */
#include "ui/screens/store_row.h"

#include "battle/board/slot_containers.h"
#include "battle/turrets/merge_turret.h"
#include "battle/turrets/turret_access.h"
#include "core/boot/application_manager.h"
#include "core/data/common.h"
#include "core/data/content_data.h"
#include "core/economy/economy_manager.h"
#include "core/economy/economy_utils.h"
#include "core/economy/treasure_chest_control.h"
#include "core/progress/merge_progress.h"
#include "core/utility/debug_util.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "sdk/haptics.h"
#include "services/ads/quv_admob_util.h"
#include "services/audio/sound_player.h"
#include "tools/timing/cooldown.h"
#include "ui/forms/flourishes.h"
#include "ui/forms/held_video.h"
#include "ui/forms/message_prompter.h"
#include "ui/forms/progress_bar.h"

namespace game {
namespace {

using enum StoreRow::AvailabilityTypes;

constexpr const char* kVideoFailed = "Show RewardvideoAd fail";

Ref<MergeTurretButtonUi> FreeSlot() { return MergeTurretContainerManager::instance()->GetFirstEmptyButton(); }

// A free function on plain values, because the video's callback may run when the row is no longer
// there.
void Deliver(int level, Ref<UIGlosser> glosser) {
  SoundPlayer::Play(SoundType::Purchase);
  if (glosser) glosser->Gloss();
  sdk::Haptic();
  // The board can fill up during a video; the turret then waits for a pad like a gift.
  if (const Ref<MergeTurretButtonUi> slot = FreeSlot()) return slot->Fill(level);
  TreasureChestControl::instance->mechaGift.push_back(level);
}

}  // namespace

void StoreRow::Describe(Schema<StoreRow>& schema) {
  using Self = StoreRow;
  schema.Field("dataname", &Self::dataname)
      .Field("_powerBar", &Self::_powerBar)
      .Field("_speedBar", &Self::_speedBar)
      .Field("_nameText", &Self::_nameText)
      .Field("_levelText", &Self::_levelText)
      .Field("_priceText", &Self::_priceText)
      .Field("_buyButton", &Self::_buyButton)
      .Field("_disabledColor", &Self::_disabledColor)
      .Field("_currencyIcon", &Self::_currencyIcon)
      .Field("_coinSprite", &Self::_coinSprite)
      .Field("_gemSprite", &Self::_gemSprite)
      .Field("_lockerSprite", &Self::_lockerSprite)
      .Field("_advertiseSprite", &Self::_advertiseSprite)
      .Field("_unitThumbnail", &Self::_unitThumbnail)
      .Field("_unavailableThumbnailMark", &Self::_unavailableThumbnailMark)
      .Field("_glosser", &Self::_glosser)
      .Handler("OnClickedBuy", &Self::OnClickedBuy);
}

StoreRow::AvailabilityTypes StoreRow::AvailabilityOf(int level, int highestLevel) {
  constexpr int kLastBasicLevel = 3;
  // Indexed by the distance below the highest level. With a highest level of 10, levels 10 and 9
  // are locked, 8 costs gems, 7 a video, and 6 and below cost coins.
  constexpr std::array kBelowHighest = {Locked, Locked, Gems, Advertisement};
  // This test comes first: it keeps the index below from going negative, and it leaves even a
  // basic level undiscovered until it is reached.
  if (level > highestLevel) return Undiscovered;
  // Basic levels cost coins however near they are to the best. With a highest level of 5, level 3
  // is at distance 2 and would otherwise cost gems.
  if (level <= kLastBasicLevel || highestLevel - level >= std::ssize(kBelowHighest)) return Coins;
  return kBelowHighest[highestLevel - level];
}

void StoreRow::OnCreate() {
  MergeProgress::GoldChanged.Subscribe(this, [this](float, float) { Render(); });
  MergeProgress::GemsChanged.Subscribe(this, [this](int) { Render(); });
}

void StoreRow::Setup(Ref<MergeTurret> turretData) {
  _turretData = turretData;
  _level = turretData->Level();
  Render();
}

void StoreRow::Render() {
  // Coins in flight are still paid while the scene is being taken down.
  if (!ContentDataManager::instance()) return;
  constexpr Color kSilhouette{0, 0, 0, 0.5f};
  // OnEnable and the currency events can call this before Setup has supplied a turret.
  if (!_turretData) return;
  const MergeProgress& progress = MergeProgress::Instance();
  _availability = AvailabilityOf(_level, progress.HighestUpgradeLevel());

  const bool known = _availability != Undiscovered;
  const RobotData& robot = *ContentDataManager::instance()->GetRobotDataOfLevel(_level);
  const float cooldown = _turretData->GetCooldown().CooldownTime();
  // Damage per second times seconds per shot gives the damage of one shot: 20 per second at a
  // cooldown of 0.5 is 10.
  const float power = cooldown * _turretData->DamagePerSecond();
  _nameText->SetText(known ? robot.Name : "???");
  _levelText->SetText(std::to_string(_level));
  _unitThumbnail->SetSprite(robot.Thumbnail);
  _unitThumbnail->SetColor(known ? engine::kWhite : kSilhouette);
  _unavailableThumbnailMark->SetActive(!known);
  _powerBar->SetProgress(known ? power / MergeTurretAccess::HighestTurretPower() : -1);
  // The cooldown is the divisor, so a quicker turret fills more of the bar. An undiscovered level
  // passes -1 in place of a ratio, as for the power.
  _speedBar->SetProgress(known ? MergeTurretAccess::HighestTurretSpeed() / cooldown : -1);

  // Only the coin and gem branches set _buyPrice. The other kinds leave the old value in place,
  // and OnClickedBuy does not read it for them.
  if (_availability == Coins) {
    _buyPrice = Common::getShopPirce(_level, progress.GetPurchaseAmount(_level));
    ShowPrice(_coinSprite, EconomyUtils::BigNumberToString(_buyPrice), progress.Gold() >= _buyPrice);
  } else if (_availability == Gems) {
    const int price = EconomyManager::instance()->Metadata().UnitPrices().at(_level).GemPrice;
    _buyPrice = static_cast<float>(price);
    ShowPrice(_gemSprite, std::to_string(price), progress.Gems >= price);
  } else if (_availability == Advertisement) {
    ShowPrice(_advertiseSprite, "GET", true);
  } else {
    ShowPrice(_lockerSprite, "", false);
  }
}

void StoreRow::ShowPrice(engine::Sprite icon, std::string text, bool affordable) {
  _currencyIcon->SetSprite(icon);
  // The emptiness has to be read before the text is moved away on the next line.
  _priceText->GetObject().SetActive(!text.empty());
  _priceText->SetText(std::move(text));
  // Only the colour changes and the button still takes clicks, which is why OnClickedBuy checks
  // the balance itself.
  _buyButton->GetComponent<engine::Image>()->SetColor(affordable ? engine::kWhite : _disabledColor);
}

void StoreRow::OnClickedBuy() {
  if (_availability == Locked || _availability == Undiscovered) return;
  MergeProgress& progress = MergeProgress::Instance();
  if (_availability == Gems) {
    Report("_buy_click");
    if (_buyPrice > static_cast<float>(progress.Gems)) return Report("_buy_shop");
  }
  if (_availability == Coins && progress.Gold() < _buyPrice) return Toast(MessageType::NoCoins);
  // Checked before anything is charged and before a video starts, so a full board costs the player
  // nothing. A player short of coins hears about the coins first.
  if (!FreeSlot()) return Toast(MessageType::NoSlots);
  if (_availability == Advertisement) return BuyWithVideo();

  if (_availability == Gems) {
    progress.ChangeGems(-engine::ToInt(_buyPrice));
    Report("_buy_success");
  } else {
    // The count goes up before the gold changes, so that a Render set off by the gold event
    // already shows the next price. The amount charged is still the old one, as _buyPrice is read
    // before ChangeGold runs.
    progress.IncreasePurchaseAmount(_level);
    progress.ChangeGold(-_buyPrice);
    Report("_buy_level");
  }
  Deliver(_level, _glosser);
}

void StoreRow::BuyWithVideo() {
  Report("_rv_click");
  Report("_rv_robot_level", std::to_string(_level));
  // A click without a loaded video asks for one, so that a later click may succeed.
  if (!QuvAdmobUtil::Singleton()->IsRewardedVideoReady()) {
    QuvAdmobUtil::Singleton()->RequestRewardedVideoAd();
    return Toast(MessageType::NoVideos);
  }
  Report("_rv_start");
  // Captures copies and not the row itself, so the reward does not depend on the row outliving the
  // video.
  const bool shown = ShowVideoHoldingTime([prefix = dataname, level = _level, glosser = _glosser](bool rewarded) {
    ApplicationManager::GameEvent(prefix + "_rv_success", "none");
    DebugUtil::print(rewarded ? "Show RewardvideoAd ok" : kVideoFailed);
    if (!rewarded) return;
    ApplicationManager::GameEvent(prefix + "_rv_reward_get", "none");
    Deliver(level, glosser);
  });
  if (!shown) {
    DebugUtil::print(kVideoFailed);
    Report("_rv_fail");
  }
  Report("_rv_end", std::to_string(_level));
}

void StoreRow::Report(const char* suffix, const std::string& value) const {
  ApplicationManager::GameEvent(dataname + suffix, value);
}

}  // namespace game
