/*
 * Runs the choice of a skill for a turret level. A button in a list row goes through adRestSkill,
 * which settles the price (nothing, gems or a video) and opens the rolling form via
 * MeshList::SkillChooseUIShow2. There each Rota draws from the shared myRandom and spins to the
 * result, and SkillSelect::select stores the picked reel's selectIndex for selectLevel in
 * MergeProgress. RVSkill fills its rows from MergeProgress, so progress must be written before the
 * rows are refreshed.
 */
#include "battle/skills/skill_choice.h"

#include "battle/mesh_list.h"
#include "core/boot/application_manager.h"
#include "core/boot/game_main.h"
#include "core/data/common.h"
#include "core/data/content_data.h"
#include "core/progress/merge_progress.h"
#include "core/utility/exclude_rep.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "services/ads/quv_admob_util.h"
#include "ui/forms/held_video.h"
#include "ui/forms/message_prompter.h"
#include "ui/forms/small_widgets.h"
#include "ui/screens/skill_list.h"
#include "ui/screens/skill_roll.h"

namespace game {
namespace {

constexpr float kCellHeight = 256;
constexpr int kFullTurns = 2;
constexpr float kSpinSeconds = 3;
constexpr float kSpinSmoothSeconds = 0.4f;
constexpr int kRerollGems = 3;

/// The draw that all reels share.
ExcludeRep<int> myRandom({0, 1, 2, 3, 4});

/// A critically damped spring: one step of `seconds` towards the target.
float SmoothDamp(float position, float target, float& velocity, float smoothTime, float seconds) {
  // Solves the spring exactly for the step, so the path does not depend on the frame rate. With
  // 0.4 s, omega is 5; from rest, about 0.0005 % of the starting distance is left after 3 s.
  const float omega = 2 / smoothTime;
  const float decay = std::exp(-omega * seconds);
  const float offset = position - target;
  const float pull = (velocity + omega * offset) * seconds;
  velocity = (velocity - omega * pull) * decay;
  return target + (offset + pull) * decay;
}

void Report(const std::string& name, const std::string& type = "none") { ApplicationManager::GameEvent(name, type); }

template <class T>
T& PartOf(const Object& row, std::string_view path) {
  return *row.Find(path)->GetComponent<T>();
}

}  // namespace

// A level's first choice is free up to the limit; once a skill is stored, choosing again has a
// price.
bool IsSkillChoiceFree(int level) { return level <= kLastFreeSkillLevel && !MergeProgress::Instance().getSkill(level); }

void Rota::Describe(Schema<Rota>& schema) {
  schema.Field("roat", &Rota::roat).Field("icons", &Rota::icons).Field("textDescrib", &Rota::textDescrib);
  schema.Field("_effectText", &Rota::_effectText).Field("_effects", &Rota::_effects);
}

void Rota::ReRollSkills() {
  // Two spins at once would both move the same strip.
  _spin.Stop();
  _spin = StartRoutine(Spin());
}

Routine Rota::Spin() {
  myRandom.Reset();
  for (size_t i = 0; i < icons.size(); ++i) {
    // Icons beyond the fifth start the order again, so icon 5 matches icon 0 where the strip
    // wraps.
    icons[i]->SetSprite(Skill::GetSpriteByType(static_cast<Skill::eType>(i % Skill::kTypeCount)));
  }
  // Lets reels started in the same frame all reset the shared draw before any of them takes from
  // it; otherwise one reel's Reset would fall between two others' draws.
  co_await engine::NextFrame();
  // Fixed before the reel moves, so a pick during the spin already gets the final skill.
  selectIndex = myRandom.GetRandom();

  // Index 3 gives (3 + 10) * 256 = 3328, which ShowAt wraps at 1280 to 768, the fourth cell.
  const float target = static_cast<float>(selectIndex + kFullTurns * Skill::kTypeCount) * kCellHeight;
  float position = roat->AnchoredPosition().y;
  float velocity = 0;
  for (float elapsed = 0; elapsed < kSpinSeconds; elapsed += Time::RealDelta()) {
    position = SmoothDamp(position, target, velocity, kSpinSmoothSeconds, Time::RealDelta());
    ShowAt(position);
    co_await engine::NextFrame();
  }
  ShowAt(target);
}

void Rota::ShowAt(float position) {
  const float y = engine::Repeat(position, Skill::kTypeCount * kCellHeight);
  // The remainder catches rounding up past the last cell: y = 1200 is 4.69 cells, rounds to 5 and
  // becomes 0.
  const auto nearest = static_cast<Skill::eType>(std::lround(y / kCellHeight) % Skill::kTypeCount);
  roat->SetAnchoredY(y);
  textDescrib->SetText(std::string(Skill::GetNameByType(nearest)));
  const auto kind = static_cast<size_t>(nearest);
  if (_effectText) _effectText->SetText(kind < _effects.size() ? _effects[kind] : "");
}

void SkillSelect::Describe(Schema<SkillSelect>& schema) {
  schema.Base<FormBase>().Handler("show", &SkillSelect::show).Handler("hide", &SkillSelect::hide);
  schema.Handler("select", &SkillSelect::select).Handler("PlayAdsAndReRollSills", &SkillSelect::PlayAdsAndReRollSills);
}

void SkillSelect::hide() {
  UnlockCamera::instance()->Close();
  CloseForm("FormSkillRolling");
}

// SkillChooseUIShow2 must have set selectLevel. The skill is stored before GetIcon so that the
// refreshed list can show it.
void SkillSelect::select(Ref<Rota> rota) {
  Report("ad_skill_show_start", std::to_string(*selectLevel));
  MergeProgress::Instance().SetSkill(selectLevel, static_cast<Skill::eType>(rota->selectIndex));
  if (const auto list = GameMain::formSkill()) list->GetIcon();
  hide();
}

void SkillSelect::PlayAdsAndReRollSills() {
  const auto ads = QuvAdmobUtil::Singleton();
  // Without a loaded video this click only asks for one; the reels stay as they are.
  if (!ads->IsRewardedVideoReady()) return void(ads->RequestRewardedVideoAd());

  Report("skillchoose_rv_click");
  // Holds the form by Ref and tests it later, since the form can close before the video reports
  // back.
  const bool shown = ShowVideoHoldingTime([form = Ref<Object>(GetObject())](bool success) {
    Report("skillchoose_rv_success");
    if (!success) return;
    Report("skillchoose_rv_get_reward");
    if (!form) return;
    for (const Ref<Rota>& reel : form->GetComponentsInChildren<Rota>()) reel->ReRollSkills();
  });
  if (!shown) Report("skillchoose_rv_fail");
  Report("skillchoose_rv_end");
}

void adRestSkill::Describe(Schema<adRestSkill>& schema) {
  schema.Handler("ClickGEMButton", &adRestSkill::ClickGEMButton).Handler("ClickButton", &adRestSkill::ClickButton);
}

int adRestSkill::RowLevel() const { return GetComponentInParent<intValue>()->value; }

void adRestSkill::ClickGEMButton() {
  if (!IsSkillChoiceFree(RowLevel())) {
    if (MergeProgress::Instance().Gems < kRerollGems) return Toast(MessageType::NoGems);
    MergeProgress::Instance().ChangeGems(-kRerollGems);
  }
  MeshList::SkillChooseUIShow2(RowLevel(), true);
}

void adRestSkill::ClickButton() {
  constexpr int kVideoShown = 0, kVideoEnded = 1;
  const int level = RowLevel();
  Report("skillreset_rv_click");
  // A free choice needs no video, so a missing one blocks only the paid case.
  if (!IsSkillChoiceFree(level) && !QuvAdmobUtil::Singleton()->IsRewardedVideoReady()) {
    return Toast(MessageType::NoVideos);
  }
  Report("skillreset_robot_level", std::to_string(level));
  if (IsSkillChoiceFree(level)) return MeshList::SkillChooseUIShow2(level, true);

  Report("skillreset_rv_start");
  // Captures just the level, not `this`, so it does not depend on the row still being there.
  const bool shown = ShowVideoHoldingTime([level](bool success) {
    Common::PushRVData(kVideoShown, "技能重选");
    Report("skillreset_rv_success");
    if (!success) return;
    Report("skillreset_rv_get_reward");
    MeshList::SkillChooseUIShow2(level, true);
  });
  if (!shown) Report("skillreset_rv_fail");
  Report("skillreset_rv_end");
  Common::PushRVData(kVideoEnded, "");
}

void RVSkill::Describe(Schema<RVSkill>& schema) {
  schema.Field("skills", &RVSkill::skills)
      .Field("defaultIcon", &RVSkill::defaultIcon)
      .Field("AdIcon", &RVSkill::AdIcon);
}

std::optional<int> RVSkill::GetTurretCurrent() {
  const auto& slots = MergeProgress::Instance().InventoryData;
  // Skips negative keys; the lowest other key counts only if it is below the number of slots: keys
  // 2, 3 and 4 give slot 2, a lone key 5 gives nothing.
  const auto first = slots.lower_bound(0);
  return first != slots.end() && first->first < std::ssize(slots) ? std::optional(first->second.Level) : std::nullopt;
}

void RVSkill::GetIcon() {
  for (size_t i = 0; i < skills.size(); ++i) FillRow(*skills[i], static_cast<int>(i) + 1);
}

void RVSkill::FillRow(Object& row, int level) const {
  // A free choice has no video mark, and its label moves over to fill the gap.
  const Vec3 kLabelBesideMark{67, 2, 0}, kLabelAlone{17, 2, 0};
  const bool reached = level <= MergeProgress::Instance().HighestUpgradeLevel();
  const RobotData* robot = reached ? ContentDataManager::instance()->GetRobotDataOfLevel(level) : nullptr;
  const Skill* skill = reached ? MergeProgress::Instance().getSkill(level) : nullptr;

  PartOf<engine::Image>(row, "Weapon_00/Pictrue").SetSprite(robot ? robot->Thumbnail : defaultIcon);
  PartOf<engine::Image>(row, "Skill_00/Pictrue").SetSprite(skill ? skill->sprite() : defaultIcon);
  PartOf<engine::Text>(row, "Skill_00/SkillDescrib").SetText(std::string(skill ? skill->name() : "NONE"));
  PartOf<engine::Button>(row, "RVButton").SetInteractable(reached);
  auto& videoMark = PartOf<engine::Image>(row, "RVButton/pictrue");
  videoMark.SetSprite(reached ? AdIcon : defaultIcon);
  // The label and tip of an unreached row stay as they were.
  if (!reached) return;

  videoMark.SetEnabled(!IsSkillChoiceFree(level));
  if (level > kLastFreeSkillLevel) return;
  const intValue& parts = *row.GetComponent<intValue>();
  // Within the free levels, having a skill is the same as having a price, so `skill` also tells
  // whether the video mark is visible.
  parts.TextTrans->SetLocalPosition(skill ? kLabelBesideMark : kLabelAlone);
  parts.tips->SetActive(!skill);
}

}  // namespace game
