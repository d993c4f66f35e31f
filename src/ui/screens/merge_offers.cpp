/*
 * Offers turret levels beyond a plain merge. MergeUpgradePopup::show parks the merge in
 * MergeUpgradePlus, after which the popup and FormMergeUpgrade are open together; the first answer
 * hides the popup and carries the merge out, and a hidden popup ignores later answers. FreeUpdate
 * runs on its own timer and picks a turret from the board, while ExtraUpdata raises the turret put
 * into its public field. Video callbacks may run after a screen has gone, so they test a Ref to it
 * or use nothing of it.
 */
#include "ui/screens/merge_offers.h"

#include "battle/board/board_slot.h"
#include "battle/board/turret_instance.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/turrets/merge_turret.h"
#include "core/boot/application_manager.h"
#include "core/data/cloud_data.h"
#include "core/data/common.h"
#include "core/economy/economy_data.h"
#include "core/economy/popup_manager.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "sdk/haptics.h"
#include "services/ads/quv_admob_util.h"
#include "ui/forms/foreground.h"
#include "ui/forms/held_video.h"
#include "ui/forms/message_prompter.h"
#include "ui/screens/robot_facts.h"

namespace game {
namespace {

constexpr const char* kFormTemplate = "FormMergeUpgrade";
constexpr int kOfferedGain = 2;

void Send(const std::string& name, const std::string& type = "none") { ApplicationManager::GameEvent(name, type); }

void ShowRobot(int level, engine::Image& picture, engine::Text& label) {
  picture.SetSprite(RobotPicture(level));
  label.SetText(fmt::format("Lv {}", level));
}

/// The middle one of the turrets below the highest level.
Ref<MergeTurret> ChooseFreeUpgrade() {
  constexpr int kPlacesPastBuilder = 3;
  std::vector<Ref<MergeTurret>> turrets = MergeEnemyManager::getMergeTurretList();
  if (turrets.size() == 1) return {};
  const int highest = MergeProgress::Instance().HighestUpgradeLevel();
  // Only active turrets below the highest upgrade level can be raised. This may empty the list,
  // hence the test further down.
  std::erase_if(turrets,
                [&](const auto& turret) { return turret->Level() >= highest || !turret->GetObject().IsActive(); });
  std::ranges::stable_sort(turrets, {}, [](const auto& turret) { return turret->Level(); });
  // Half the count gives the upper middle: levels 2, 3, 5, 6 yield index 2, the turret of level 5.
  // The index, not the level, is held against the limit, so a free chest level of 2 rules out
  // index 5 and up, meaning ten or more candidates.
  const int middle = static_cast<int>(turrets.size()) / 2;
  if (turrets.empty() || middle >= EconomyData::GetFreeChestLevel() + kPlacesPastBuilder) return {};
  return turrets[middle];
}

}  // namespace

void FormMergeUpgrade::Describe(Schema<FormMergeUpgrade>& schema) {
  using Self = FormMergeUpgrade;
  schema.Base<ReportingForm>()
      .Field("img1", &Self::img1)
      .Field("img2", &Self::img2)
      .Field("level1", &Self::level1)
      .Field("level2", &Self::level2)
      .Field("name1", &Self::name1)
      .Field("name2", &Self::name2)
      .Field("gemsCount", &Self::gemsCount);
}

// The limit is strict, so level + 2 stays below kMaxTurretLevel: with a top level of 50, level 47
// still qualifies and 48 does not.
bool FormMergeUpgrade::IsDue(int level) {
  return !Common::CM_UseBuilder && level < Common::kMaxTurretLevel - kOfferedGain &&
         PopupManager::checkMergeLevelUp() &&
         Time::LocalNow() - MergeProgress::Instance().MergeUpgradeTime > CloudData::Current().MergeUpgradeTimeDuration;
}

void FormMergeUpgrade::Offer(IMergeTurretInstance& dragged, IMergeTurretInstance& target) {
  MergeProgress::Instance().MergeUpgradeTime = Time::LocalNow();
  // Must come before ShowForm: show stores the level in MergeUpgradePlus, and the form's OnEnable
  // reads it from there.
  MergeUpgradePopup::Instance().show(dragged.Level(), target, dragged);
  ShowForm(kFormTemplate);
}

void FormMergeUpgrade::OnEnable() {
  // The stored level is that of the turrets before merging, so 5 sets a plain 6 against an offered
  // 7.
  const int merged = MergeUpgradePlus::singleton->turrrentLevel + 1;
  levelto = std::min(merged + 1, Common::kMaxTurretLevel);
  gemsCount->SetText(std::to_string(gems));
  ShowRobot(merged, *img1, *level1);
  ShowRobot(levelto, *img2, *level2);
  name1->SetText(RobotName(merged));
  name2->SetText(RobotName(levelto));
  ReportingForm::OnEnable();
  Send(dataname + "_now_level", std::to_string(merged));
  Send(dataname + "_raise_level", std::to_string(levelto));
}

void FormMergeUpgrade::OnCompleted(int type) {
  // Hiding first matters if the popup's video is still running: Settle leaves when the popup is
  // inactive, so the late answer does not merge a second time.
  MergeUpgradePopup::Instance().hide();
  type == kRefused ? MergeUpgradePlus::singleton->RegularUpdate() : MergeUpgradePlus::singleton->UpgradePlus(levelto);
  sdk::Haptic();
}

void MergeUpgradePopup::Describe(Schema<MergeUpgradePopup>& schema) {
  using Self = MergeUpgradePopup;
  schema.Field("img1", &Self::img1)
      .Field("img2", &Self::img2)
      .Field("text1", &Self::text1)
      .Field("text2", &Self::text2);
  schema.Handler("CheckADUpgradePlus", &Self::CheckADUpgradePlus).Handler("RegularUpdate", &Self::RegularUpdate);
}

MergeUpgradePopup& MergeUpgradePopup::Instance() {
  if (!_instance) _instance = CreateOnForeground<MergeUpgradePopup>(LAYER);
  return *_instance;
}

void MergeUpgradePopup::show(int turrrentLevel, Ref<IMergeTurretInstance> otherobject,
                             Ref<IMergeTurretInstance> thisobjectt) {
  MergeUpgradePlus& merge = *MergeUpgradePlus::singleton;
  merge.turrrentLevel = _turrrentLevel = turrrentLevel;
  merge.otherobject = otherobject;
  merge.thisobject = thisobjectt;
  ShowRobot(turrrentLevel + 1, *img1, *text1);
  ShowRobot(TargetLevel(), *img2, *text2);
  GetObject().SetActive(true);
  Send("upgrade_show");
}

int MergeUpgradePopup::TargetLevel() const {
  constexpr int kBelowHighest = 2;
  // The gain grows with the player's progress: level 5 with a highest of 12 goes to max(7, 10) =
  // 10, while a highest of 8 gives max(7, 6) = 7.
  return std::max(_turrrentLevel + kOfferedGain, MergeProgress::Instance().HighestUpgradeLevel() - kBelowHighest);
}

void MergeUpgradePopup::CheckADUpgradePlus() {
  Send("upgrade_rv_click");
  if (!QuvAdmobUtil::Singleton()->IsRewardedVideoReady()) {
    // The offer stays open, so the player can try again once a video has loaded, or take the plain
    // merge.
    QuvAdmobUtil::Singleton()->RequestRewardedVideoAd();
    return Toast(MessageType::NoVideos);
  }
  Send("upgrade_rv_start");
  const bool shown = ShowVideoHoldingTime([self = Ref<MergeUpgradePopup>(this)](bool success) {
    Send("upgrade_rv_success");
    if (success) Send("upgrade_rv_get_reward");
    if (self) success ? self->UpgradePlus() : self->RegularUpdate();
  });
  if (!shown) {
    Send("upgrade_rv_fail");
    RegularUpdate();
  }
  Send("upgrade_rv_end");
}

void MergeUpgradePopup::UpgradePlus() {
  Send("upgrade_now_level", std::to_string(_turrrentLevel));
  Send("upgrade_raise_level", std::to_string(kOfferedGain));
  Settle(TargetLevel());
}

void MergeUpgradePopup::Settle(int level) {
  // An inactive popup means that this merge was already settled, by the form or by an earlier
  // answer.
  if (!GetObject().IsActiveSelf()) return;
  hide();
  FormBase::CloseForm(kFormTemplate);
  MergeUpgradePlus::singleton->UpgradePlus(level);
  Send("upgrade_close");
}

void FreeUpdate::Describe(Schema<FreeUpdate>& schema) {
  schema.Field("freeUpdateUI", &FreeUpdate::freeUpdateUI);
  schema.Handler("ClickButton", &FreeUpdate::ClickButton).Handler("CloseUI", &FreeUpdate::CloseUI);
}

void FreeUpdate::OnFrame() {
  constexpr float kSecondsBetweenOffers = 120;
  if (freeUpdateUI->IsActiveSelf()) return;
  freeTime += Time::Delta();
  // freeTime is not reset when no offer is possible, so after 120 seconds the board is tried again
  // on each frame until it qualifies. While the panel is open the count stands still.
  if (freeTime < kSecondsBetweenOffers || !noSame() || !ChooseFreeUpgrade()) return;
  freeUpdateUI->SetActive(true);
  freeTime = 0;
}

bool FreeUpdate::noSame() {
  std::vector<int> levels;
  for (const auto& [index, slot] : MergeProgress::Instance().InventoryData) {
    if (slot.Level > 0 && !slot.IsInChest) levels.push_back(slot.Level);
  }
  std::ranges::sort(levels);
  // Sorting makes equal levels neighbours: 3, 1, 3 becomes 1, 3, 3 and returns false. An empty
  // board returns true.
  return std::ranges::adjacent_find(levels) == levels.end();
}

void FreeUpdate::ClickButton() {
  const bool shown = ShowVideoHoldingTime([](bool success) {
    if (success) UpdateTurret();
  });
  if (!shown) Toast(MessageType::NoVideos);
  CloseUI();
}

void FreeUpdate::UpdateTurret() {
  // Chosen afresh, since the board may have changed between the offer and the end of the video.
  const Ref<MergeTurret> turret = ChooseFreeUpgrade();
  if (!turret) return;
  const int level = turret->Level() + 1;
  turret->Instance().SetLevel(level, true, false);
  IMergeTurretInstance::invokeMergeIntoLevel(level);
}

void ExtraUpdata::Describe(Schema<ExtraUpdata>& schema) {
  schema.Field("mainUI", &ExtraUpdata::mainUI)
      .Handler("UpdataAgainUI", &ExtraUpdata::UpdataAgainUI)
      .Handler("CloseUI", &ExtraUpdata::CloseUI)
      .Handler("ClickRVButton", &ExtraUpdata::ClickRVButton);
}

void ExtraUpdata::CloseUI() {
  mainUI->SetActive(false);
  ready = false;
}

void ExtraUpdata::ClickRVButton() {
  RVComplete();
  mainUI->SetActive(false);
}

void ExtraUpdata::RVComplete() {
  ShowVideoHoldingTime([self = Ref<ExtraUpdata>(this)](bool success) {
    if (success && self) self->ExtraUp();
  });
  Send("ad_treasurechest_show_end");
}

void ExtraUpdata::ExtraUp() {
  // The turret may be gone when the video ends, hence the test. At the top level, min leaves the
  // level unchanged.
  if (turret) turret->Owner->Set(std::min(turret->Level() + 1, Common::kMaxTurretLevel), true, std::nullopt, false);
}

}  // namespace game
