/*
 * Turns time away into coin offers and brings them to the player through one popup. A start or a
 * return from pause runs `GiveBonus`, which, if the player qualifies, has `ShowOffer` measure the
 * absence, put its coins at the end of the line and call `ShowNext`. The popup's side uses
 * `OfferShown` and `Collected`, which read and shorten the same line. Kept offers are read back
 * before the first frame, so they stand ahead of a new one.
 */
#include "core/economy/offline_manager.h"

#include <algorithm>
#include <cmath>

#include "core/data/common.h"
#include "core/economy/economy_utils.h"
#include "core/economy/popup_manager.h"
#include "core/economy/reward_manager.h"
#include "core/progress/merge_progress.h"
#include "engine/base/value.h"
#include "engine/store/key_value_store.h"
#include "tools/storage/player_pref_field.h"
#include "ui/forms/form_base.h"

namespace game {
namespace {

constexpr const char* kFormName = "FormOffline";
// Four hours: an absence of five pays the same as one of four.
constexpr int kLongestMinutes = 240;

constexpr std::string_view kGainsField = "gains";
constexpr std::string_view kKeptWhat = "The offline earnings offered and not yet collected";

/// What an offer can pay at the stage reached, which never goes down: anything else is not an offer this game made.
bool CanBeOffered(const engine::Value& gain) {
  if (!gain.IsNumber()) return false;
  const double coins = gain.AsDouble();
  return std::isfinite(coins) && coins > 0 && coins <= Common::GET_OFFLINE_EARNING_COIN(kLongestMinutes);
}

}  // namespace

void OfflineManager::InternalInit() {
  // Read before `Keep` is subscribed, so that no save can find the line still empty and delete the
  // stored offers.
  ReadKept();
  MergeProgress::Saving.Subscribe(this, &OfflineManager::Keep);
  MergeProgress::Wiped.Subscribe(this, &OfflineManager::Forget);
}

void OfflineManager::OnFirstFrame() {
  GiveBonus();
  // An offer that a quit or a kill cut short comes back first.
  ShowNext();
}

void OfflineManager::ReadKept() {
  const std::optional<engine::Value> kept =
      tools::PlayerPrefUtil::ReadKeptJson(kKeptKey, &engine::Value::IsMap, kKeptWhat);
  if (!kept) return;
  const engine::Value* gains = kept->Find(kGainsField);
  // The list is taken whole or not at all: one bad entry rejects the rest, as does a missing
  // field. An empty list passes and adds nothing.
  if (gains && gains->IsList() && std::ranges::all_of(gains->AsList(), CanBeOffered)) {
    for (const engine::Value& gain : gains->AsList()) _offers.push_back(gain.AsFloat());
    return;
  }
  // A damaged list vouches for none of its offers.
  tools::PlayerPrefUtil::SetAsideUnreadable(kKeptKey, kKeptWhat);
}

void OfflineManager::Keep() const {
  engine::Value::List gains;
  for (const float gain : _offers) {
    // An offer of 0 is left out because `CanBeOffered` refuses it on reading, and the other offers
    // would be lost with it.
    if (gain > 0) gains.emplace_back(gain);
  }
  if (gains.empty()) return engine::Prefs().DeleteKey(kKeptKey);
  const engine::Value kept(engine::Value::Map{{std::string(kGainsField), std::move(gains)}});
  engine::Prefs().SetString(kKeptKey, engine::ToJson(kept));
}

// The line must be emptied along with the key, or the next save would write the old offers back.
void OfflineManager::Forget() {
  _offers.clear();
  engine::Prefs().DeleteKey(kKeptKey);
}

void OfflineManager::OnPause(bool paused) {
  // The progress stamps the log-out time itself, just before it saves.
  if (paused) return;
  GiveBonus();
  MergeProgress::Instance().SetDbTime(Time::LocalNow());
}

void OfflineManager::GiveBonus() {
  constexpr int kFirstBossStep = 7;
  MergeProgress& progress = MergeProgress::Instance();
  // New means both at once: stage 1 or lower and at most one turret. On this early return the
  // log-out time stays as it is, so the absence isn't used up.
  const bool isBrandNew = progress.getVirtual60Level() <= 1 && progress.getTurretCount() <= 1;
  if (isBrandNew || !PopupManager::checkOffline() || progress.getBeginnerCount(kFirstBossStep) <= 0) return;
  if (WasAwayLongEnough()) ShowOffer();
}

bool OfflineManager::WasAwayLongEnough() {
  const double away = Time::LocalNow() - MergeProgress::Instance().LogOutTime;
  // The difference is in seconds, and an absence of exactly the shortest length doesn't count yet.
  return engine::ToInt(away) > Common::kShortestAbsence;
}

void OfflineManager::ShowOffer() {
  // Without a manager the absence isn't taken, and its start stays where it was.
  if (const Ref<OfflineManager> manager = instance()) manager->_offers.push_back(TakeAbsence());
  ShowNext();
}

float OfflineManager::TakeAbsence() {
  MergeProgress& progress = MergeProgress::Instance();
  // The lower bound covers a clock that was set back. Part minutes are dropped in the cast below,
  // so 150 seconds pay for 2 minutes.
  const double minutes = std::clamp((Time::LocalNow() - progress.LogOutTime) / 60, 0.0, double{kLongestMinutes});
  progress.LogOutTime = Time::LocalNow();
  return Common::GET_OFFLINE_EARNING_COIN(static_cast<int>(minutes));
}

float OfflineManager::OfferShown() {
  const Ref<OfflineManager> manager = instance();
  if (!manager) return TakeAbsence();
  // Opened by its name alone, it offers the time away.
  if (manager->_offers.empty()) manager->_offers.push_back(TakeAbsence());
  return manager->_offers.front();
}

void OfflineManager::Collected() {
  if (const Ref<OfflineManager> manager = instance(); manager && !manager->_offers.empty()) {
    manager->_offers.pop_front();
  }
}

void OfflineManager::ShowNext() {
  const Ref<OfflineManager> manager = instance();
  if (!manager || manager->_offers.empty()) return;
  const Ref<Object> shown = FormBase::FindForm(kFormName);
  // The offers behind the open one stay in line until `ShowNext` is called again.
  if (shown && shown->GetComponent<FormBase>()->IsEnabled()) return;
  // One on its way out has been collected; the next opens afresh.
  if (shown) shown->Destroy();
  FormBase::ShowForm(kFormName);
}

float OfflineManager::CalculateGainForTime(int seconds) {
  constexpr float kLeast = 40;
  constexpr float kMost = 6000;
  // An hour away counts as about 1440 seconds of income, a whole day as only about 4900.
  const float paidSeconds = 565 * std::pow(std::log(std::pow(static_cast<float>(seconds), 0.273f) * 0.5f - 0.4f), 2.5f);
  // Below about 43 seconds the logarithm is negative or undefined, and the power gives NaN. This
  // must be caught before the clamp, which would let NaN through.
  if (std::isnan(paidSeconds)) return 0;
  return tools::RoundHalfToEven(std::clamp(paidSeconds, kLeast, kMost)) *
         RewardManager::instance()->GetTotalGoldPerSecond();
}

std::string OfflineManager::GetDayOfEarnings() {
  constexpr int kDay = 86400;
  return EconomyUtils::BigNumberToString(CalculateGainForTime(kDay));
}

}  // namespace game
