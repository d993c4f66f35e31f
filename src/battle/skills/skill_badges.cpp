/*
 * Builds the badges that belong to a turret's pad and keeps them in step with the turret.
 * CreateBadge clones a template and ties it to the pad, then AddView attaches views that read the
 * turret and MergeProgress anew in each frame, so a new level or skill shows without any
 * notification. When the turret goes, the views take the badge down. The rest covers the skill
 * list's HUD button with its reminder dot and the timed end of a shield.
 */
#include "battle/skills/skill_badges.h"

#include "battle/board/turret_pad.h"
#include "battle/mesh_list.h"
#include "battle/skills/skill_choice.h"
#include "battle/skills/skill_console.h"
#include "battle/turrets/merge_turret.h"
#include "core/boot/application_manager.h"
#include "core/progress/merge_progress.h"
#include "engine/animation/animator.h"
#include "engine/assets/templates.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "ui/hud/position_binders.h"

namespace game {
namespace {

/// The badges lie to either side of the pad's centre, in tenths of the screen's height.
const Vec3 kSkillOffset{0.2f, -0.1f, 0}, kLevelOffset{-0.2f, -0.1f, 0};
// Turns those offsets into canvas units: 0.2 becomes 38.4 and -0.1 becomes -19.2.
constexpr float kOffsetUnit = 192;
constexpr float kIconSize = 40, kLevelSize = 100;

template <class Follower>
Object& CreateBadge(const Object& source, std::string name, MergeTurretBase& pad, const Vec3& offset) {
  Object& badge = engine::Instantiate(source, MeshList::Instance->killIconParent);
  badge.SetName(std::move(name));
  PositionBlind& follower = badge.AddComponent<Follower>();
  follower.go = badge;
  follower.offset = offset * kOffsetUnit;
  follower.blindable = std::make_unique<TransformBlindAble>(pad.GetObject());
  // Placed once by hand, so that it stands right before the follower first runs.
  badge.SetPosition(follower.blindable->getBlindPosition() + follower.offset);
  return badge;
}

// A view without a turret removes its badge at its next frame, so the turret is set straight after
// creation. The caller then supplies the image or text that Refresh writes to.
template <class View>
View& AddView(Object& badge, MergeTurret& turret) {
  auto& view = badge.AddComponent<View>();
  view.turret = turret;
  return view;
}

}  // namespace

Object& CreateSkillBadge(MergeTurret& turret, MergeTurretBase& pad) {
  Object& badge = CreateBadge<ImagePositionBlind>(*MeshList::Instance->turretSkillImageTemplate,
                                                  fmt::format("killIcon{}", turret.Level()), pad, kSkillOffset);
  Object& icon = *badge.FindDescendant("icon");
  engine::RectTransform::Of(icon).SetSize(Vec2(kIconSize));
  AddView<SkillImageRefresh>(badge, turret).image = icon.GetComponent<engine::Image>();
  AddView<SkillCdRefresh>(badge, turret).image = badge.FindDescendant("cd")->GetComponent<engine::Image>();
  return badge;
}

Object& CreateLevelBadge(MergeTurret& turret, MergeTurretBase& pad) {
  Object& badge = CreateBadge<TextPositionBlind>(*MeshList::Instance->turretLevelTextTemplate,
                                                 fmt::format("Level{}", turret.Level()), pad, kLevelOffset);
  engine::RectTransform::Of(badge).SetSize(Vec2(kLevelSize));
  AddView<SkillLevelTextRefresh>(badge, turret).text = badge.GetComponentInChildren<engine::Text>();
  return badge;
}

void TurretBadgeView::OnFrame() {
  constexpr float kLingerSeconds = 0.1f;
  if (turret) return Refresh();
  GetObject().Destroy(kLingerSeconds);
  // Keeps the next frames from scheduling the destruction again during the linger.
  SetEnabled(false);
}

void SkillCdRefresh::Refresh() {
  const Ref<SkillConsle> console = turret->cashSkill ? turret->GetComponent<SkillConsle>() : nullptr;
  image->SetEnabled(static_cast<bool>(console));
  if (!console) return;
  // Runs from full to empty: 1.5 s of a 2 s charge leaves 0.25, and a full charge leaves 0, which
  // sets `ready`.
  image->SetFillAmount(1 - console->cashTime / console->fCdTime);
  GetComponent<engine::Animator>()->SetBool("ready", image->FillAmount() == 0);
}

void SkillImageRefresh::Refresh() {
  // Null while the level has no skill; icon and backdrop are then both hidden.
  const Skill* skill = MergeProgress::Instance().getSkill(turret->Level());
  image->SetEnabled(skill != nullptr);
  image->GetObject().Parent()->Find("bg")->SetActive(skill != nullptr);
  if (skill) image->SetSprite(skill->sprite());
}

void SkillLevelTextRefresh::Refresh() { text->SetText(std::to_string(turret->Level())); }

Routine SkillShield::Expire() {
  co_await engine::Seconds(4);
  GetObject().SetActive(false);
}

void ShowSkillReset::Describe(Schema<ShowSkillReset>& schema) {
  schema.Field("adTip", &ShowSkillReset::adTip).Handler("onClick", &ShowSkillReset::onClick);
}

bool ShowSkillReset::HasVoidSKillSlotFrom1TO5() {
  // Does not ask whether a level has been reached; OnFrame calls this only once the highest level
  // is past them all.
  for (int level = 1; level <= kLastFreeSkillLevel; ++level) {
    if (IsSkillChoiceFree(level)) return true;
  }
  return false;
}

void ShowSkillReset::onClick() {
  ApplicationManager::GameEvent("skillreset_rv_click", "none");
  FormBase::ShowForm("FormTowerSkills");
}

void ShowSkillReset::OnFrame() {
  timeparsed += Time::Delta();
  if (MergeProgress::Instance().HighestUpgradeLevel() <= kLastFreeSkillLevel) return adTip->SetActive(false);
  // Scans about once a second. The clock also runs during the early return above, so the first
  // scan need not wait.
  if (timeparsed <= 1) return;
  adTip->SetActive(HasVoidSKillSlotFrom1TO5());
  timeparsed = 0;
}

void SkillSettingUI::Describe(Schema<SkillSettingUI>& schema) {
  schema.Field("isBuffUI", &SkillSettingUI::isBuffUI).Field("type", &SkillSettingUI::type);
}

}  // namespace game
