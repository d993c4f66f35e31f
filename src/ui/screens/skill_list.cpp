/*
 * Shows the skill list and the banner for a charged skill. The list makes one row per turret
 * level, leaves the robot and skill pictures to RVSkill, and sets the numbers, marks and buttons
 * itself. The rows are shared with RVSkill through its `skills` vector and stay between openings.
 * The banner needs no input: it plays its clip and closes itself.
 */
#include "ui/screens/skill_list.h"

#include "battle/skills/skill_choice.h"
#include "core/boot/application_manager.h"
#include "core/data/common.h"
#include "core/data/function_consle.h"
#include "core/progress/merge_progress.h"
#include "engine/animation/animator.h"
#include "engine/assets/templates.h"
#include "engine/canvas/button.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "ui/forms/small_widgets.h"
#include "ui/screens/banners.h"

namespace game {

void FormTowerSkill::Describe(Schema<FormTowerSkill>& schema) {
  using Self = FormTowerSkill;
  schema.Base<FormBase>()
      .Field("Panel1", &Self::Panel1)
      .Field("skillcell", &Self::skillcell)
      .Field("_rows", &Self::_rows)
      .Field("_firstLineY", &Self::_firstLineY)
      .Field("_linePitch", &Self::_linePitch);
}

void FormTowerSkill::OnEnable() {
  // Continues after the rows that exist: an empty list starts at level 1, a full one adds nothing.
  // Position i thus holds level i + 1.
  for (int level = static_cast<int>(_rows->skills.size()) + 1; level <= Common::kMaxTurretLevel; ++level) {
    Object& row = engine::Instantiate(*skillcell, Panel1->GetObject());
    // The level has to be set before GetIcon, which takes it from the row.
    row.GetComponent<intValue>()->value = level;
    _rows->skills.emplace_back(row);
  }
  GetIcon();
  ApplicationManager::GameEvent("skillreset_show", "none");
}

void FormTowerSkill::OnDisable() {
  ApplicationManager::GameEvent("skillreset_close", "none");
  // Still enabled, it is going down with the scene rather than being closed.
  if (!IsEnabled()) Common::InterstitialAdChance(Common::kSkillFormClosed);
}

void FormTowerSkill::GetIcon() {
  const int highest = MergeProgress::Instance().HighestUpgradeLevel();
  for (const Ref<Object>& row : _rows->skills) {
    const intValue& parts = *row->GetComponent<intValue>();
    parts.tips->SetActive(false);
    parts.battle->SetActive(Common::HasMechaOnBattle(parts.value));
    parts.level->GetComponent<engine::Text>()->SetText(std::to_string(parts.value));
    // Levels above the highest one reached stay listed, but their button cannot be pressed.
    row->Find("DMButton")->GetComponent<engine::Button>()->SetInteractable(parts.value <= highest);
  }
  _rows->GetIcon();
  // An integer division, as a line holds two rows: a highest level of 5 moves the panel by two
  // pitches.
  Panel1->SetAnchoredPosition({0, _firstLineY + _linePitch * static_cast<float>(highest / 2)});
}

void TipSkill::Describe(Schema<TipSkill>& schema) {
  schema.Base<FormBase>()
      .Field("anim", &TipSkill::anim)
      .Names([](const TipSkill& self, const engine::Value& anim) {
        // Checks the clip's name when the field is filled, not when the banner first plays.
        if (self.anim) engine::ClipPlayer::ExpectClip(*self.anim, kBannerClip, anim);
      })
      .Field("text", &TipSkill::text);
}

void TipSkill::OnFirstFrame() {
  constexpr float kShownSeconds = 1.5f;
  anim->Play(kBannerClip);
  // The index is read once, so a later change does not alter a banner already on show.
  text->SetText(fmt::format("BASE {} SKILL READY!", FunctionConsle::Instance->readyIndex));
  CallAfter(kShownSeconds, [this] { OnCloseUI(); });
}

}  // namespace game
