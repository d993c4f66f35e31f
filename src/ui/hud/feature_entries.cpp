/*
 * Decides on each frame which entries and marks of the HUD are shown, mostly by asking whether a
 * feature is open. SlideBarManagerNew sets its cells both on and off. FunctionsManager only
 * switches its content on and leaves the hiding to others. ShopButtonTip shows the state of the
 * shop and its free offers.
 */
#include "ui/hud/feature_entries.h"

#include "core/data/cloud_data.h"
#include "core/data/common.h"
#include "core/data/csv.h"
#include "core/data/csv_data.h"
#include "core/economy/popup_manager.h"
#include "core/progress/merge_progress.h"
#include "engine/animation/animator.h"
#include "ui/forms/form_base.h"
#include "ui/screens/shop_form.h"

namespace game {
namespace {

using Common::checkFunctionOpen;

/// The clip that the shop button plays as the shop opens, on the player of its own object.
constexpr std::string_view kShopButtonClip = "ShopButtonAnimation";

}  // namespace

void SlideBarManagerNew::Describe(Schema<SlideBarManagerNew>& schema) {
  using Self = SlideBarManagerNew;
  schema.Field("SignInCell", &Self::SignInCell)
      .Field("TaskCell", &Self::TaskCell)
      .Field("SpinCell", &Self::SpinCell)
      .Field("FireX2Cell", &Self::FireX2Cell)
      .Field("CoinX2Cell", &Self::CoinX2Cell)
      .Field("AutoMergeCell", &Self::AutoMergeCell)
      .Handler("OnBTNSignIn", &Self::OnBTNSignIn);
}

void SlideBarManagerNew::OnBTNSignIn() { FormBase::ShowForm("SignIn"); }

void SlideBarManagerNew::OnFrame() {
  // Signing in also hides this cell, unlike the others, which depend on their feature alone. As
  // all are set again on each frame, a change made to them elsewhere does not last.
  SignInCell->SetActive(checkFunctionOpen(Common::kSignIn) && !MergeProgress::Instance().Signed());
  FireX2Cell->SetActive(checkFunctionOpen(Common::kFireX2));
  CoinX2Cell->SetActive(checkFunctionOpen(Common::kCoinX2));
  AutoMergeCell->SetActive(checkFunctionOpen(Common::kAutoMergeEntry));
  TaskCell->SetActive(checkFunctionOpen(Common::kTasks));
  SpinCell->SetActive(checkFunctionOpen(Common::kSpinWheel));
}

void FunctionsManager::Describe(Schema<FunctionsManager>& schema) {
  schema.Field("funcID", &FunctionsManager::funcID).Field("mainConetent", &FunctionsManager::mainConetent);
}

void FunctionsManager::OnFirstFrame() {
  const CloudData& remote = CloudData::Current();
  // The remote interval replaces the table's only for the air gift, and only while useAirGift is
  // set. The choice is made once, so a later change of the remote data has no effect on this
  // object.
  const bool tunedRemotely = remote.useAirGift && funcID == Common::kAirGift;
  intervalTime = tunedRemotely ? remote.AirGiftForceTime : CSVData::functionsdata().getInt(funcID, "interval_time");
}

void FunctionsManager::OnFrame() {
  // The clock stands still while the content is on or the feature is closed, so only time spent
  // hidden and open counts towards the interval.
  if (mainConetent->IsActiveSelf() || !checkFunctionOpen(funcID)) return;
  currentTime += Time::Delta();
  // An interval of 0 or less shows the content in the same frame. With 30, it takes just over 30
  // seconds, the first time as well as after each hiding.
  if (intervalTime > 0 && currentTime <= float(intervalTime)) return;
  currentTime = 0;
  mainConetent->SetActive(true);
}

void ShopButtonTip::Describe(Schema<ShopButtonTip>& schema) {
  schema.Field("bg", &ShopButtonTip::bg).Field("free", &ShopButtonTip::free).Handler("Open", &ShopButtonTip::Open);
  // Open asks for the clip by name, so the schema is told which name the player has to know. An
  // object without a player is skipped.
  schema.LooksUp([](const ShopButtonTip& self, const engine::Value& members) {
    if (const auto player = self.GetComponent<engine::ClipPlayer>())
      engine::ClipPlayer::ExpectClip(*player, kShopButtonClip, members);
  });
}

void ShopButtonTip::Open() {
  // Once the shop is open, this needs a ClipPlayer on the same object.
  if (PopupManager::checkShop()) GetComponent<engine::ClipPlayer>()->Play(kShopButtonClip);
}

void ShopButtonTip::OnFrame() {
  const MergeProgress& progress = MergeProgress::Instance();
  const DateTime now = Time::LocalNow();
  // One finished wait is enough, for the gems or for the chest. The stamps are compared with local
  // time, so they have to be local too.
  const bool waitedOut = now - progress.LastRV4GemTime >= FormShop::kFreeGemsWait ||
                         now - progress.LastRV4SilverTime >= FormShop::kFreeChestWait;
  bg->SetActive(!PopupManager::checkShop());
  // The mark stays hidden until CM_LevelNow is past 1, even if a wait is over.
  free->SetActive(Common::CM_LevelNow() > 1 && waitedOut);
}

}  // namespace game
