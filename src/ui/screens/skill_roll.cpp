/*
 * Presents one turret level on the skill rolling form while the game is paused. Open stores the
 * level and shows the form; OnEnable then fills the gauges from the level's template and has
 * UnlockCamera display a live copy. Disabling the form gives up the pause and clears the copy, and
 * destroying it refreshes the skill list. The level is shared state, so it must be set before the
 * form is enabled.
 */
#include "ui/screens/skill_roll.h"

#include "battle/skills/skill_choice.h"
#include "battle/turrets/merge_turret.h"
#include "battle/turrets/turret_access.h"
#include "core/boot/application_manager.h"
#include "core/boot/time_manager.h"
#include "core/economy/economy_utils.h"
#include "engine/canvas/text.h"
#include "services/audio/sound_player.h"
#include "tools/timing/cooldown.h"
#include "ui/forms/progress_bar.h"
#include "ui/screens/robot_facts.h"

namespace game {
namespace {

constexpr const char* kTemplate = "FormSkillRolling";

}  // namespace

void UnlockCamera::Describe(Schema<UnlockCamera>& schema) { schema.Field("_container", &UnlockCamera::_container); }

// The returned copy belongs to the container and lasts until the next Close or DisplayTurret.
Ref<MergeTurret> UnlockCamera::DisplayTurret(int level) {
  // Clears the previous copy, so there is one at a time. Close also deactivates this object, which
  // is why it is activated right after.
  Close();
  GetObject().SetActive(true);
  MergeTurret& copy = *MergeTurretAccess::InstantiateTurret(level);
  copy.SetupForUnlockCamera();
  copy.GetObject().SetParent(_container, engine::Keep::LocalPlacement);
  copy.GetObject().SetLocalPosition(Vec3(0));
  copy.GetObject().SetLocalRotation(engine::kNoRotation);
  // Disabled last, after its setup: the copy is there to be looked at and read from.
  copy.SetEnabled(false);
  return &copy;
}

void UnlockCamera::Close() {
  for (const Ref<Object>& copy : _container->Children()) copy->Destroy();
  GetObject().SetActive(false);
}

void FormSkillRolling::Describe(Schema<FormSkillRolling>& schema) {
  using Self = FormSkillRolling;
  schema.Field("_powerBar", &Self::_powerBar)
      .Field("_speedBar", &Self::_speedBar)
      .Field("_powerFigure", &Self::_powerFigure)
      .Field("_speedFigure", &Self::_speedFigure)
      .Field("_levelText", &Self::_levelText)
      .Field("_levelNumber", &Self::_levelNumber)
      .Field("rotaAll", &Self::rotaAll)
      .Field("closeTap", &Self::closeTap)
      .Field("rerollBtn", &Self::rerollBtn)
      .Handler("Close", &Self::Close);
}

void FormSkillRolling::Open(int level) {
  skilllevel = level;
  // A form still open is put away before the new one appears, as both use the one preview and the
  // one pause.
  if (const Ref<Object> earlier = FormBase::FindForm(kTemplate)) earlier->SetActive(false);
  FormBase::ShowForm(kTemplate);
}

void FormSkillRolling::Close() { SkillSelect::hide(); }

void FormSkillRolling::OnEnable() {
  ApplicationManager::GameEvent("skillchoose_show", "none");
  TimeManager::instance->SetPause(true);

  const MergeTurret& turret = *MergeTurretAccess::GetTurretPrefab(skilllevel);
  const float cooldown = turret.GetCooldown().CooldownTime();
  // Both gauges are full for the best template: power is the damage of one cooldown, speed the shortest cooldown.
  const float power = cooldown * turret.DamagePerSecond();
  _powerBar->SetProgress(power, MergeTurretAccess::HighestTurretPower());
  // The arguments are the other way round from the power bar, since less is better: a shortest
  // cooldown of 0.2 against 0.4 here fills half.
  _speedBar->SetProgress(MergeTurretAccess::HighestTurretSpeed(), cooldown);
  // Shots per second, the inverse of the cooldown: 0.5 shows as "2.0/s".
  if (_speedFigure) _speedFigure->SetText(fmt::format("{:.1f}/s", 1 / cooldown));
  _levelText->SetText(RobotName(skilllevel));
  _levelNumber->SetText(fmt::format("Lv.{}", *skilllevel));

  // Each opening starts from the same state, whatever an earlier roll left behind.
  rotaAll->SetActive(true);
  closeTap->SetActive(false);
  rerollBtn->SetActive(false);
  // The copy on show has its level's gain, which the template lacks.
  const Ref<MergeTurret> shown = UnlockCamera::instance()->DisplayTurret(skilllevel);
  if (_powerFigure) _powerFigure->SetText(EconomyUtils::BigNumberToString(shown->DamagePerSecond()));
  SoundPlayer::Play(SoundType::UnlockRobot);
}

void FormSkillRolling::OnDisable() {
  ApplicationManager::GameEvent("skillchoose_close", "none");
  // The template's AutoPause starts time again, unless another screen holds it.
  if (TimeManager::instance) TimeManager::instance->ForgetPause();
  // Both singletons are tested here, though not in OnEnable, because they may already be gone when
  // a scene is taken down.
  if (const Ref<UnlockCamera> preview = UnlockCamera::instance()) preview->Close();
}

void FormSkillRolling::OnDestroy() {
  // A list that is open behind this form redraws its rows; a hidden one does so in its own
  // OnEnable.
  if (RVSkill::instance && RVSkill::instance->IsActiveAndEnabled()) RVSkill::instance->GetIcon();
}

}  // namespace game
