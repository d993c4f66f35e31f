/*
 * Builds up a turret's skill charge in `cashTime` frame by frame and starts a cast once the charge
 * exceeds the cooldown and the turret reports `isTouchFlying`. `init` has to run first, since it
 * hands over the turret that `OnFrame` reads. During such a cast `isPlayingSkillAnimation` holds
 * `OnFrame` back, until `EndCast` or the landing in `backAnimation` clears it.
 */
#include "battle/skills/skill_console.h"

#include "battle/board/turret_instance.h"
#include "battle/skills/skill_system.h"
#include "battle/turrets/animator_player.h"
#include "battle/turrets/merge_turret.h"
#include "core/data/common.h"
#include "engine/tweens/tween.h"
#include "ui/forms/form_base.h"

namespace game {
namespace {

constexpr float kCastSeconds = 2;
/// The charge of a turret that comes out of a chest, or whose skill was changed.
constexpr float kStartingCharge = 20;

}  // namespace

Ref<Object> SkillConsle::GetLayer(std::string_view name) { return FormBase::GetLayer(name); }

void SkillConsle::init(const Skill& skill, MergeTurret& iTurret) {
  turret = iTurret;
  fCdTime = 1;
  cashTime = kStartingCharge;
  if (turret->isFirstSet && !turret->Instance().IsInChest()) {
    cashTime = SkillSystem::getconfig(skill.skillType)->cd;
    turret->isFirstSet = false;
  }
}

void SkillConsle::OnFrame() {
  if (isPlayingSkillAnimation || !turret->cashSkill) return;
  fCdTime = SkillSystem::getconfig(turret->cashSkill->skillType)->cd;
  skillready = fCdTime < cashTime;
  if (Common::CM_DEBUG) cashTime += fCdTime;
  // Readiness needs more than `fCdTime`, so a turret that starts with exactly its cooldown takes
  // one more step: 30 of 30 seconds plus a frame of 0.02 gives 30.02, and a cast may begin.
  if (cashTime <= fCdTime) cashTime += Time::Delta();
  if (cashTime <= fCdTime || !turret->isTouchFlying()) return;

  turret->TryPickNewTargetByDistance();
  isPlayingSkillAnimation = true;
  playSkill();
}

void SkillConsle::playSkill() {
  if (!turret) return;
  cashTime = 0;
  skillready = false;
  turret->stopAnim();
  PlayingSkill = true;
  turret->Fire();
  if (const Ref<AnimatorPlayer> player = turret->Player()) player->Play();
  CallAfter(
      kCastSeconds, [this] { EndCast(); }, turret->unscaledTime ? engine::Clock::Real : engine::Clock::Game);
}

void SkillConsle::EndCast() {
  turret->stopAnim();
  isPlayingSkillAnimation = PlayingSkill = false;
  // A direct call of `playSkill` leaves `isPlayingSkillAnimation` unset, so charging goes on
  // during that cast; what was gathered is dropped here.
  cashTime = 0;
}

void SkillConsle::backAnimation() {
  constexpr float kDropHeight = 10;
  GetObject().SetPosition(originPos + engine::kUp * kDropHeight);
  engine::TweenPosition(GetObject(), originPos, 0.1f).With(engine::Ease::easeInOutSine).Then([this] {
    turret->Instance().PlayLanding();
    isPlayingSkillAnimation = false;
  });
}

}  // namespace game
