/*
 * Pays out coins, gems, turrets, loot boxes and timed boosts, and works out how large a coin gift
 * should be. `AddCurrency` turns a type code into one of the other calls. Coins and gems go either
 * to the flying-icon controller or straight into `MergeProgress`, while turrets and chests wait as
 * levels in the queues of `TreasureChestControl`. Coin gifts are measured in prices of a turret of
 * the free-chest level, so they follow the player's purchases. Turret, chest and boost gifts
 * announce themselves through `MessageTip`.
 */
#include <fmt/format.h>

#include "core/data/cloud_data.h"
#include "core/data/common.h"
#include "core/economy/economy_manager.h"
#include "core/economy/pads.h"
#include "core/economy/treasure_chest_control.h"
#include "core/progress/merge_progress.h"
#include "engine/base/random.h"
#include "services/audio/sound_player.h"
#include "ui/forms/form_base.h"
#include "ui/forms/message_prompter.h"
#include "ui/hud/flying_icons.h"
#include "ui/screens/loot_box.h"

namespace game::Common {
namespace {

constexpr std::string_view kFine = "FINE";

/// A small amount flies as that many icons, a larger one as ten.
bool CanFlyIcons() { return CoinAndGemController::instans && CoinAndGemController::instans->IsActiveAndEnabled(); }

// With the automatic count, a value of 3 gives 3 icons, 5 gives 5 and 6 gives 10. A count given by
// the caller is used as it stands.
int IconCount(float value, int count) {
  constexpr int kMostCounted = 5;
  constexpr int kHandful = 10;
  if (count != kAutomaticIconCount) return count;
  return value <= kMostCounted ? engine::ToInt(value) : kHandful;
}

// Level 7 with a count of 3 appends 7, 7, 7. A negative count is raised to 0, as `insert` would
// take it for a huge unsigned size.
void Enqueue(std::deque<int>& queue, int level, int count) { queue.insert(queue.end(), std::max(0, count), level); }

void GoodNews(const std::string& text) { MessageTip(text, true, false); }

/// The price of a turret of the free-chest level after that many further purchases.
float PriceAfter(int purchases) {
  const int level = EconomyData::GetFreeChestLevel();
  return EconomyManager::GetAlteredUnitPrice(level, MergeProgress::Instance().GetPurchaseAmount(level) + purchases);
}

}  // namespace

// The meaning of `value` depends on the type: an amount for coins, gems and loot boxes, but the
// level code for turrets and the kind of boost for boost time. For those last two, `value1`
// carries the count or the seconds. An unknown type does nothing.
void AddCurrency(int type, float value, bool iseffect, float value1, float /*value2*/) {
  const int whole = engine::ToInt(value);
  switch (type) {
    case kCoins:
      ChangeCoin(value, iseffect);
      break;
    case kGems:
      ChangeGems(whole, iseffect);
      break;
    case kTurrets:
      AddMechaByLevel(whole, engine::ToInt(value1));
      break;
    case kLootBoxes:
      if (CM_UseBuilder) FormRewards::Offer({.itemcount = whole});
      break;
    case kBoostTime:
      AddBuffTime(whole, engine::ToInt(value1));
      break;
    default:
      break;
  }
}

// A negative value spends. With 100 coins, -150 is refused because 100 < 150, and the balance
// stays as it was; -100 goes through and leaves 0.
std::string_view ChangeCoin(float value, bool iseffect, int count) {
  MergeProgress& progress = MergeProgress::Instance();
  if (progress.Gold() < -value) return "COIN IS NO ENOUGH!";
  // Only a gain can fly. The controller then receives the amount along with the icon count, and
  // the early return keeps it from being added here too.
  if (value > 0 && iseffect && CanFlyIcons()) {
    CoinAndGemController::instans->SpawnCoinsByCount(IconCount(value, count), value);
    return kFine;
  }
  if (value != 0) progress.ChangeGold(value);
  return kFine;
}

std::string_view ChangeGems(int value, bool iseffect, int count) {
  MergeProgress& progress = MergeProgress::Instance();
  // Widening before the negation matters: the lowest `int` has no positive counterpart in 32 bits.
  if (value < 0 && progress.Gems < -std::int64_t{value}) return "GEM IS NO ENOUGH!";
  if (value > 0 && iseffect && CanFlyIcons()) {
    CoinAndGemController::instans->SpawnGemsByCount(IconCount(float(value), count), value);
    return kFine;
  }
  if (value != 0) progress.ChangeGems(value);
  return kFine;
}

// Codes from 0 up are levels, capped at the highest turret. Codes from -1 to -99 count down from
// the highest upgrade level: -6 at level 20 gives 14. Codes from -100 down count from the
// free-chest level: -103 at level 8 gives 5, and -100 gives 8 itself. Both relative forms stop at
// level 1.
int GiftLevel(int code) {
  constexpr int kFromBuilder = -100;
  if (code >= 0) return std::min(code, kMaxTurretLevel);
  if (code <= kFromBuilder) return std::max(1, code - kFromBuilder + EconomyData::GetFreeChestLevel());
  return std::max(1, code + MergeProgress::Instance().HighestUpgradeLevel());
}

void AddMechaByLevel(int level, int count) {
  // The code is resolved first, so that the queue and the message both hold the real level.
  level = GiftLevel(level);
  Enqueue(TreasureChestControl::instance->mechaGift, level, count);
  GoodNews(fmt::format("GOT {} LV{} MECHA!", count, level));
}

void AddNormalChest(int count) {
  constexpr int kBelowHighest = -6;
  // Despite its name, `hightChestCount` holds one turret level per chest, not a number of chests.
  Enqueue(TreasureChestControl::instance->hightChestCount, GiftLevel(kBelowHighest), count);
  GoodNews(fmt::format("GOT {} MECHA CHEST!", count));
}

void AddBuffTime(int type, int seconds) {
  // A boost can't be shortened by a negative time, and an empty gift shows no message.
  if (seconds <= 0) return;
  MergeProgress& progress = MergeProgress::Instance();
  if (type == kFireBoost) {
    progress.AddFireX2TurboDueTime(seconds);
    GoodNews(fmt::format("GOT {}S FIREx2 BUFF!", seconds));
  } else if (type == kCoinBoost) {
    progress.AddCoinX2TurboDueTime(seconds);
    GoodNews(fmt::format("GOT {}S COINX2 BUFF!", seconds));
  } else if (type == kAutoMerge) {
    progress.AutoMergeTime += static_cast<float>(seconds);
    GoodNews(fmt::format("GOT {}S AUTOMERGE BUFF!", seconds));
  }
}

// The text is logged even when there is no prompter to show it, and the sound doesn't depend on
// the prompter either.
void MessageTip(const std::string& msgText, bool goodtip, bool playSound, float duration) {
  engine::LogInfo("[Toast] {}", msgText);
  if (const auto toast = MessagePrompter::Instance()) toast->showMessage(msgText, goodtip, duration);
  if (playSound) SoundPlayer::Play(SoundType::Click);
}

// `type` is the turret's level. With a free pad the routine ends without waiting; on a full board
// it tries again after each interval until a pad frees up.
Routine GiveMechaByType(int type) {
  while (!PlaceOnEmptyPad(type, false)) co_await engine::Seconds(TreasureChestControl::kDropInterval);
}

float CaculateCoinGiving() { return 10 * PriceAfter(0); }

// Adds up the prices of the next purchases, each priced as if the earlier ones had been made: for
// 3 turrets, the prices after 0, 1 and 2 more. The sum is paid as one gain.
void GivingProperGoldReward() {
  float coins = 0;
  for (int i = 0; i < CloudData::Current().cloud_goldGiftMechaNum; ++i) coins += PriceAfter(i);
  ChangeCoin(coins, true);
}

void GetGoldRewardFiveTimes() {
  if (CM_UseBuilder || !checkFunctionOpen(kCoinGift)) return;
  // A reference, so the assignment at the end writes the time into the progress. The wait restarts
  // only when the form is shown.
  DateTime& lastOffer = MergeProgress::Instance().GoldGiftRestTime;
  if (Time::LocalNow() - lastOffer < CloudData::Current().goldGiftRestTime) return;
  FormBase::ShowForm("FormGoldRewardFive");
  lastOffer = Time::LocalNow();
}

// With draws spread evenly over 0 to 1, coins come up 60% of the time, a turret 30% and each boost
// 5%. A boost whose tutorial step hasn't been reached turns into a turret, so a draw of 0.93 gives
// `eGiveMecha` until step 11 has been counted.
GiftTypeWhenGoldNotEnough ChooseRandoomGiftType() {
  using enum GiftTypeWhenGoldNotEnough;
  constexpr int kFireBoostTaught = 11;
  constexpr int kAutoMergeTaught = 14;
  const auto taught = [](int step) { return MergeProgress::Instance().getBeginnerCount(step) > 0; };
  const float draw = engine::Random().Unit();
  if (draw <= 0.6f) return eGiveCoin;
  if (draw <= 0.9f) return eGiveMecha;
  if (draw <= 0.95f) return taught(kFireBoostTaught) ? eGiveFireRateX2 : eGiveMecha;
  return taught(kAutoMergeTaught) ? eGiveAutoMerge : eGiveMecha;
}

}  // namespace game::Common
