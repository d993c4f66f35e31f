/*
 * Uses up the player's auto-merge time frame by frame and, while some is left, runs separate
 * timers that merge a pair, buy a turret and open a chest. A merge takes two free slots of one
 * level, marks both turrets with `autoMergeing` and flies the first over to the second. The
 * landing clears the marks and merges only if both turrets still exist and stand on pads. The
 * merge is counted at take-off, so a flight that ends without one has been counted too.
 */
#include "battle/board/auto_play.h"

#include "battle/board/buy_button.h"
#include "battle/board/slot_containers.h"
#include "battle/board/touch_controller.h"
#include "battle/board/turret_instance.h"
#include "battle/board/turret_pad.h"
#include "battle/mesh_list.h"
#include "battle/skills/skill_console.h"
#include "battle/turrets/merge_turret.h"
#include "core/boot/game_main.h"
#include "core/data/common.h"
#include "core/framework/timer.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/text.h"
#include "tools/numbers/float_util.h"
#include "ui/forms/form_base.h"

namespace game {
namespace {

constexpr float kFlightSeconds = 0.3f;
constexpr float kFlightHeight = 5;

/// One turret on its way over to its twin.
struct MergeFlight {
  Ref<MergeTurret> first, second;
  Vec3 from, to;

  void Step(float remaining) const {
    if (!first) return;
    // `remaining` runs down from 0.3 to 0: 0.3 gives the start, 0.075 three quarters of the way, 0
    // the twin's place. The lift is the same at each step, so the turret travels level, 5 above
    // the straight line, and does not arc.
    first->GetObject().SetPosition(engine::Lerp(from, to, 1 - remaining / kFlightSeconds) +
                                   engine::kUp * kFlightHeight);
  }

  void Land() const {
    // Also when nothing merges: a mark left behind would keep the player from moving the turret for good once the
    // auto-merge time has run out.
    for (const Ref<MergeTurret>& turret : {first, second}) {
      if (turret) turret->autoMergeing = false;
    }
    // Comes before the checks below, so a turret whose merge is called off is back where it took
    // off.
    if (first) first->GetObject().SetPosition(from);
    // A turret whose slot changed meanwhile was rebuilt, and is on no pad any more.
    if (!first || !second || !first->turretBase() || !second->turretBase()) return;

    const int level = first->Level() + 1;
    first->GetObject().SetActive(false);
    if (CompleteMerge(*first->Instance().Owner, *second->Instance().Owner, level)) {
      MeshList::SkillChooseUIShow2(level, true);
    }
  }
};

/// A turret already on its way to a twin stays a candidate: a flight ends well before the next pick.
bool IsFreeToMerge(const MergeTurretButtonUi& slot) {
  const Ref<MergeTurret> turret = slot.Pad()->ActiveTurret;
  if (slot.Data.IsInChest || !slot.GetObject().IsActive() || !turret || !turret->GetObject().IsActive()) return false;
  const Ref<SkillConsle> console = turret->GetComponent<SkillConsle>();
  // The turret that the touch controller has as `_active` is left out, and so is one in the middle
  // of a skill animation.
  return Merge3DTouchController::instance()->_active != &turret->Instance() &&
         !(console && console->isPlayingSkillAnimation);
}

/// Adds the frame to the timer; true, and back to 0, once it exceeds the interval.
bool IsDue(float& timer, float interval) {
  // The excess is dropped, not carried over: at 0.2 seconds a frame and an interval of 0.5, the
  // timer fires at 0.6 and starts again from 0, not 0.1. A long frame therefore fires once,
  // however many intervals it spans.
  timer += Time::Delta();
  if (timer <= interval) return false;
  timer = 0;
  return true;
}

}  // namespace

void UIAutoPlay::Describe(Schema<UIAutoPlay>& schema) {
  schema.Field("CountDown", &UIAutoPlay::CountDown).Field("CountDownText", &UIAutoPlay::CountDownText);
  schema.Field("mergeInterval", &UIAutoPlay::mergeInterval).Field("buyInterval", &UIAutoPlay::buyInterval);
  schema.Field("chestInterval", &UIAutoPlay::chestInterval).Handler("OnClick", &UIAutoPlay::OnClick);
}

void UIAutoPlay::OnFrame() {
  // A reference into the player's progress, so counting down here changes the stored time itself.
  float& timeLeft = MergeProgress::Instance().AutoMergeTime;
  if (timeLeft > 0) {
    timeLeft = std::max(0.0f, timeLeft - Time::Delta());
    const int seconds = engine::ToInt(timeLeft);
    // 125 seconds show as 02:05. Minutes do not roll over into hours, so 3660 seconds show as
    // 61:00.
    CountDownText->SetText(fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
    if (IsDue(mergeTime, mergeInterval)) AutoMerge();
    // The builder is tested first, so while it is in use this timer stands still and no overdue
    // purchase piles up. The chest timer below works the same way.
    if (!Common::CM_UseBuilder && IsDue(buyTime, buyInterval)) AutoBuyTurret();
    if (!Common::CM_UseBuilder && IsDue(chestTime, chestInterval)) AutoOpenChest();
  }
  // Stands outside the block so that the frame on which the time reaches 0 also hides the
  // countdown.
  CountDown->SetActive(timeLeft > 0);
}

void UIAutoPlay::OnClick() {
  constexpr int kAutoMergeGuideStep = 2;
  constexpr float kTrialSeconds = 60;
  // At this step of the guide a tap adds a minute to whatever time is left; otherwise it opens the
  // form.
  if (GameMain::instance()->CheckGuide(kAutoMergeGuideStep)) {
    MergeProgress::Instance().AutoMergeTime += kTrialSeconds;
  } else {
    FormBase::ShowForm("FormAutoMerge");
  }
}

std::vector<Ref<MergeTurretButtonUi>> UIAutoPlay::getMergeListWithoutLevelLimit() {
  const int highest =
      std::min(MergeProgress::Instance().HighestUpgradeLevel(), MergeTurretInstance3D::kHighestMergingLevel);
  // Goes from the top down and stops at the first level with a pair: free turrets of levels 5, 4,
  // 4, 3 and 3 give the two slots of level 4. With three of a level, all three slots are returned.
  for (int level = highest; level >= 1; --level) {
    std::vector<Ref<MergeTurretButtonUi>> slots;
    for (const Ref<MergeTurretButtonUi>& slot : MergeTurretContainerManager::instance()->Buttons()) {
      if (slot->Data.Level == level && IsFreeToMerge(*slot)) slots.push_back(slot);
    }
    if (slots.size() >= 2) return slots;
  }
  return {};
}

void UIAutoPlay::AutoMerge() {
  const std::vector<Ref<MergeTurretButtonUi>> slots = getMergeListWithoutLevelLimit();
  if (slots.empty()) return;
  // The list is either empty or holds at least two slots, and `IsFreeToMerge` has just found a
  // turret on each, so neither index nor pointer needs another check.
  const Ref<MergeTurret> first = slots[0]->Pad()->ActiveTurret, second = slots[1]->Pad()->ActiveTurret;
  first->autoMergeing = second->autoMergeing = true;

  int& merges = MergeProgress::Instance().tdMergeTimes;
  merges = tools::SaturatingAdd(merges, 1);
  CountMergeInto(first->Level() + 1);

  // Both positions are fixed at take-off; the flight does not follow the second turret if that one
  // moves.
  const MergeFlight flight{first, second, first->Position(), second->Position()};
  // Each callback holds its own copy of the flight, because the local one is gone long before the
  // landing.
  Quorin::Timer::RegisterUnscaledUpdateAndComplete(
      this, kFlightSeconds, [flight](float remaining) { flight.Step(remaining); }, [flight] { flight.Land(); });
}

void UIAutoPlay::AutoBuyTurret() {
  const Ref<MergeTurretButtonUi> slot = MergeTurretContainerManager::instance()->GetFirstEmptyButton();
  // Pays the price now on the button, and does nothing, without a toast, when the coins or a slot
  // are lacking. `BuyInto` does not check the coins itself.
  if (slot && MergeProgress::Instance().Gold() >= BuyTurretButton::instance->Price()) {
    BuyTurretButton::instance->BuyInto(*slot);
  }
}

void UIAutoPlay::AutoOpenChest() {
  const Ref<MergeTurretButtonUi> slot = MergeTurretContainerManager::instance()->GetChestedButton();
  if (slot && slot->_instance) slot->_instance->SetIsInChest(false);
}

}  // namespace game
