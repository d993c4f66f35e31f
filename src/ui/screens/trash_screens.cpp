/*
 * Carries out the answers to the two questions about a dropped turret: delete it or keep it, and
 * throw it away or have it raised. The turret waits in a static reference, and each answer fetches
 * it through TakeWaiting, which also closes the bin. After that it is either destroyed or shown
 * again, in the offer's case at a higher level. IsDue has to be asked before Offer, because Offer
 * checks nothing and restarts the waiting time that IsDue measures.
 */
#include "ui/screens/trash_screens.h"

#include "battle/board/touch_controller.h"
#include "battle/board/turret_instance.h"
#include "battle/mesh_list.h"
#include "core/data/cloud_data.h"
#include "core/data/common.h"
#include "core/economy/popup_manager.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "sdk/haptics.h"
#include "ui/screens/robot_facts.h"

namespace game {
namespace {

/// A recycled turret comes back this far below the highest.
constexpr int kLevelsBelowHighest = 3;

/// Ends the wait. Empty when the turret was replaced meanwhile, since its slot may hold another by now.
Ref<MergeTurretInstance3D> TakeWaiting(Ref<MergeTurretInstance3D>& waiting) {
  // The bin is closed before the turret is looked at, so this happens even when the turret is
  // gone.
  Merge3DTouchController::instance()->CloseTrash();
  // Clearing the static here means that a second answer finds nothing and can't act on the same
  // turret twice.
  const Ref<MergeTurretInstance3D> turret = std::exchange(waiting, nullptr);
  return turret && !turret->GetObject().IsDoomed() ? turret : nullptr;
}

void ThrowAway(MergeTurretInstance3D& turret) {
  turret.SetLevel(0, false, false);
  turret.GetObject().Destroy();
}

void ShowRobot(int level, engine::Image& picture, engine::Text& label) {
  picture.SetSprite(RobotPicture(level));
  label.SetText(fmt::format("Lv.{}", level));
}

}  // namespace

void FormDeletCheck::Describe(Schema<FormDeletCheck>& schema) {
  schema.Base<FormBase>()
      .Field("_picture", &FormDeletCheck::_picture)
      .Field("_level", &FormDeletCheck::_level)
      .Handler("ChooseDelete", &FormDeletCheck::ChooseDelete)
      .Handler("ChooseNotDelete", &FormDeletCheck::ChooseNotDelete);
}

void FormDeletCheck::OnEnable() {
  if (willDelete) ShowRobot(willDelete->Level(), *_picture, *_level);
}

void FormDeletCheck::ChooseDelete() {
  // The form can close first because the turret is held in a static, not in the form.
  OnCloseUI();
  if (const auto turret = TakeWaiting(willDelete)) ThrowAway(*turret);
}

void FormDeletCheck::ChooseNotDelete() {
  OnCloseUI();
  if (const auto turret = TakeWaiting(willDelete)) turret->GetObject().SetActive(true);
}

void FormDeletAD::Describe(Schema<FormDeletAD>& schema) {
  schema.Base<ReportingForm>()
      .Field("gemsCount", &FormDeletAD::gemsCount)
      .Field("imgBefore", &FormDeletAD::imgBefore)
      .Field("imgNow", &FormDeletAD::imgNow)
      .Field("textBefore", &FormDeletAD::textBefore)
      .Field("textNow", &FormDeletAD::textNow);
}

bool FormDeletAD::IsDue(int level) {
  const MergeProgress& progress = MergeProgress::Instance();
  // The comparison is strict, so neither the dropped turret itself nor others of its level count.
  // The lowest turret on the board therefore brings up no offer.
  const bool hasLower = std::ranges::any_of(progress.InventoryData, [level](const auto& entry) {
    return entry.second.IsAvailable && !entry.second.IsInChest && entry.second.Level < level;
  });
  // With a highest level of 20, level 16 qualifies and 17 does not. The time runs from the last
  // offer, whatever was answered.
  return !Common::CM_UseBuilder && PopupManager::checkHuiShouLevelUp() && hasLower &&
         level < progress.HighestUpgradeLevel() - kLevelsBelowHighest &&
         Time::LocalNow() - progress.RecycleUpgradeTime > CloudData::Current().RecycleUpgradeTimeDuration;
}

void FormDeletAD::Offer(MergeTurretInstance3D& turret) {
  // Stamped when the offer is made, so a refusal starts the waiting time too.
  MergeProgress::Instance().RecycleUpgradeTime = Time::LocalNow();
  // Kept as a number of its own because the upgrade level is worked out from it, and the level
  // before the raise is still needed after SetLevel.
  tempLevel = turret.Level();
  DeletOrUpgrade = turret;
  ShowForm("FormDeletAD");
}

int FormDeletAD::getUpgradeLevel() {
  // With a highest level of 20, a turret of level 12 goes to 17. The first term guarantees a gain
  // of at least one level even if Offer is called for a turret that IsDue would turn down.
  return std::max(tempLevel + 1, MergeProgress::Instance().HighestUpgradeLevel() - kLevelsBelowHighest);
}

void FormDeletAD::OnEnable() {
  gemsCount->SetText(std::to_string(gems));
  ShowRobot(tempLevel, *imgBefore, *textBefore);
  ShowRobot(getUpgradeLevel(), *imgNow, *textNow);
  ReportingForm::OnEnable();
}

void FormDeletAD::OnCompleted(int type) {
  sdk::Haptic();
  const auto turret = TakeWaiting(DeletOrUpgrade);
  if (!turret) return;
  // Only kRefused destroys the turret; any other type leads to the raise below.
  if (type == kRefused) return ThrowAway(*turret);
  turret->GetObject().SetActive(true);
  turret->SetLevel(getUpgradeLevel(), true, false);
  // tempLevel is still the level from before the raise.
  MeshList::SkillChooseUIShow2(tempLevel, true);
}

}  // namespace game
