/*
 * Runs the popups that trade a reward for a video or a few gems. An opening popup sets its price,
 * fills in its texts and, when it pays coins, fixes the amount. The outcome arrives later in
 * `OnCompleted` as a type, and `IsEarned` tells a paid or watched offer from the other outcomes.
 * The cannon and the chests are handed to the battle and chest objects, while coins go through
 * `Common`. Payments use the amount stored at opening, so what was shown is what is paid.
 */
#include "ui/screens/gift_popups.h"

#include "battle/turrets/cannon_button.h"
#include "core/data/common.h"
#include "core/economy/economy_data.h"
#include "core/economy/economy_utils.h"
#include "core/economy/offline_manager.h"
#include "core/economy/treasure_chest_control.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/text.h"
#include "engine/store/key_value_store.h"
#include "sdk/haptics.h"
#include "ui/forms/clock_text.h"
#include "ui/hud/support_gun.h"

namespace game {
namespace {

/// The blank belongs to the event's name.
constexpr const char* kPackageTaken = " _get_reward";

// The support gun wins when both guns exist, the same order as in `SecondsLeft`, so the countdown
// belongs to the gun that fires. With neither, nothing happens.
void FireCannon() {
  if (UISupportGun::Instance) return UISupportGun::Instance->SupportFire();
  if (zhupaostart::instance) zhupaostart::instance->MStart();
}

}  // namespace

void GemOffer::Describe(Schema<GemOffer>& schema) {
  schema.Base<ReportingForm>().Field("gemsCount", &GemOffer::gemsCount);
}

void GemOffer::OnEnable() {
  // Set at each opening and before the base form's own opening code runs, which then already finds
  // the price in place.
  gems = _price;
  if (gemsCount) gemsCount->SetText(std::to_string(gems));
  ReportingForm::OnEnable();
}

void FormZhupao::Describe(Schema<FormZhupao>& schema) {
  schema.Base<GemOffer>().Field("_timeLeft", &FormZhupao::_timeLeft).Field("_firing", &FormZhupao::_firing);
}

double FormZhupao::SecondsLeft() {
  // The HUD's support gun is the one that fires, when there is one; both charge from the same shot.
  const double charge = UISupportGun::Instance  ? Common::SUPPORTGUN_CD
                        : zhupaostart::instance ? zhupaostart::instance->ChargeSeconds()
                                                : 0;
  const double sinceShot = Time::LocalNow() - MergeProgress::Instance().zhupaoShejiShiJianLast;
  // With a charge of 60 and a shot 45 seconds ago, 15 remain; after 70 seconds the difference is
  // -10 and counts as 0.
  return std::max(0.0, charge - sinceShot);
}

void FormZhupao::OnEnable() {
  GemOffer::OnEnable();
  if (_firing) _firing->SetText(fmt::format("{} SEC", Common::SUPPORTGUN_FIRETIME));
  // Fills the countdown at once, so the popup does not show a stale text until its first frame.
  OnFrame();
}

void FormZhupao::OnFrame() {
  const double left = SecondsLeft();
  // Rounded up, so that 0.2 seconds left still reads as one second and "READY" waits for a true
  // zero.
  if (_timeLeft) _timeLeft->SetText(left > 0 ? ClockText(static_cast<int>(std::ceil(left))) : "READY");
}

void FormZhupao::OnCompleted(int type) {
  if (IsEarned(type)) FireCannon();
  if (type != kRefused) Report(fmt::format("_level_{}", Common::CM_LevelNow()));
  sdk::Haptic();
}

void FormAirGift::OnCompleted(int type) {
  sdk::Haptic(sdk::HapticKind::MediumImpact);
  // A refusal still gets the haptic above, but no chests.
  if (!IsEarned(type)) return;
  TreasureChestControl::instance->X5FreeChest(true);
  Common::MessageTip("GOT UAV GIFT!", true, false);
}

void FormOffline::Describe(Schema<FormOffline>& schema) {
  schema.Base<GemOffer>().Field("gainText", &FormOffline::gainText);
}

void FormOffline::OnEnable() {
  // Fixed now: however long the popup stays open, or whatever cuts it short, the payment does not grow.
  _gain = OfflineManager::OfferShown();
  if (gainText) gainText->SetText(EconomyUtils::BigNumberToString(_gain));
  GemOffer::OnEnable();
}

void FormOffline::OnCompleted(int type) {
  // A gain of 500 pays 1500 for gems, 1000 for a video and 500 otherwise, a refusal included.
  const float factor = type == kPaidGems ? 3 : type == kWatchedVideo ? 2 : 1;
  // Out of the line before the coins are paid, so that a save keeps the offer or its coins, never both.
  OfflineManager::Collected();
  // `kPaidCoins` is the one outcome that adds no coins here, though its offer leaves the line as
  // well.
  if (type != kPaidCoins) Common::ChangeCoin(_gain * factor, true);
  sdk::Haptic();
  OfflineManager::ShowNext();
}

void FormTreasure::OnCompleted(int type) {
  // An outcome that is neither a refusal nor earned leaves the package where it is.
  if (type == kRefused) TreasureChestControl::instance->Discard();
  if (IsEarned(type)) TreasureChestControl::instance->Get();
  sdk::Haptic();
}

void FormTreasure::OnGemRewardEnd(bool result) {
  GemOffer::OnGemRewardEnd(result);
  if (result) Report(kPackageTaken);
}

void FormTreasure::OnAdRewardCompleted(bool result) {
  Report("_rv_success");
  if (!result) return;
  Report(kPackageTaken);
  Report("_rv_get_reward");
}

void FormGoldRewardFive::Describe(Schema<FormGoldRewardFive>& schema) {
  schema.Base<GemOffer>().Field("coinDisplay", &FormGoldRewardFive::coinDisplay);
}

void FormGoldRewardFive::OnEnable() {
  // Kept for `OnCompleted`, so that the payment matches the text even if the price level changes
  // while the popup is open.
  _coins = Common::getDynamicPrice(EconomyData::GetFreeChestLevel());
  coinDisplay->SetText(EconomyUtils::BigNumberToString(_coins));
  GemOffer::OnEnable();
}

void FormGoldRewardFive::OnCompleted(int type) {
  if (IsEarned(type)) {
    Common::AddCurrency(Common::kCoins, _coins, true);
    // Incremented before it is stored: a count of 2 is saved as 3, so this reward is already
    // included.
    engine::Prefs().SetInt("GoldGiftChance", ++*Common::rewardChance);
  }
  sdk::Haptic();
}

}  // namespace game
