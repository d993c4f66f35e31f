/*
 * Decides in each frame whether a hint is due, and drives the hand that teaches aiming.
 * TutorialCues notes the latest touch and then runs its three watchers; those for the boss and the
 * map fire scene events, while the one for the skill hands a turret to TutorialManager.
 * UISupportGuide looks for an enemy until it has one, then stops game time, and gives it back when
 * it is disabled.
 */
#include "ui/tutorial/tutorial_cues.h"

#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/merge_enemy.h"
#include "battle/skills/skill_console.h"
#include "battle/turrets/main_cannon.h"
#include "battle/turrets/merge_turret.h"
#include "core/boot/game_main.h"
#include "core/framework/quorin_time.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/input.h"
#include "engine/tweens/tween.h"
#include "ui/forms/auto_pause.h"
#include "ui/forms/form_base.h"
#include "ui/tutorial/tutorial_manager.h"

namespace game {
namespace {

using Step = TutorialManager::eBeginnerMergeType;

constexpr double kCalmSeconds = 0.5;
constexpr float kAimSweepSeconds = 0.8f;

}  // namespace

void TutorialCues::Describe(Schema<TutorialCues>& schema) {
  schema.Field("onFirstBoss", &TutorialCues::onFirstBoss).Field("onMapUnlocked", &TutorialCues::onMapUnlocked);
}

void TutorialCues::OnFrame() {
  if (engine::Input::PointerHeld()) _lastTouch = Time::RealNow();
  WatchForBoss();
  WatchForSkill();
  WatchForMap();
}

bool TutorialCues::IsCalm() const {
  // Any time scale other than 1 counts as not calm. The wait is in real seconds: after a last
  // touch at 10.0 it lasts until just past 10.5.
  return Time::Scale() == 1 && Time::RealNow() - _lastTouch > kCalmSeconds && FormBase::OpenForms().empty();
}

void TutorialCues::WatchForBoss() {
  // Announcing the boss does not complete the step, so _bossAnnounced is what keeps the event from
  // firing again in the next frame.
  if (_bossAnnounced || TutorialManager::IsDone(Step::eOnFirstBossTitleApear)) return;
  const auto isBoss = [](const Ref<MergeEnemy>& enemy) { return enemy->IsBoss(); };
  if (std::ranges::none_of(MergeEnemyManager::instance()->Enemies(), isBoss)) return;
  _bossAnnounced = true;
  onFirstBoss.Invoke();
}

void TutorialCues::WatchForSkill() {
  if (TutorialManager::IsDone(Step::eFirstSKillCdReady) || !IsCalm()) return;
  const Ref<MergeEnemyManager> waves = MergeEnemyManager::instance();
  if (!waves->CanAteckEnemy() || (CameraShoot::instance && CameraShoot::instance->IsActiveAndEnabled())) return;
  for (const Ref<MergeTurret>& turret : MergeEnemyManager::getMergeTurretList()) {
    const Ref<SkillConsle> console = turret->GetComponent<SkillConsle>();
    if (console && console->skillready) return TutorialManager::instance->SkillUseGuideStart(turret->GetObject());
  }
}

void TutorialCues::WatchForMap() {
  const bool hinted = GameMain::instance()->mapTip->IsActive();
  // Fires only on the change from hidden to shown: hidden, shown, shown, hidden, shown gives two
  // calls.
  if (std::exchange(_mapAnnounced, hinted) != hinted && hinted) onMapUnlocked.Invoke();
}

void UISupportGuide::SetTarget(Ref<MergeEnemy> enemy) {
  _target = enemy;
  if (!enemy) return;
  isGuided = _holdsTime = true;
  QuorinTime::SetTimeScale(0);
  engine::StopTweens(GetObject());
  // The sweep runs on the real clock because game time has just been stopped; on game time it
  // would stand still.
  engine::TweenPosition(GetObject(), TutorialManager::OnCanvas(enemy->Position()), kAimSweepSeconds)
      .Looping(engine::LoopType::loop)
      .On(engine::Clock::Real);
}

void UISupportGuide::OnEnable() {
  engine::RectTransform::Of(GetObject()).SetAnchoredPosition(Vec2(0));
  if (CameraShoot::instance) GetObject().SetPosition(CameraShoot::instance->firePoint->Position());
}

void UISupportGuide::OnFrame() {
  if (!_target) SetTarget(MergeEnemyManager::instance()->FindCanAttakeOne());
  // This comes after the search, so a pointer already held when the enemy is found ends the guide
  // in that same frame.
  if (isGuided && engine::Input::PointerHeld()) GetObject().SetActive(false);
}

void UISupportGuide::OnDisable() {
  engine::StopTweens(GetObject());
  // Time is given back only if this guide took it, so one that is disabled before it found an
  // enemy does not end someone else's pause.
  if (std::exchange(_holdsTime, false)) AutoPause::ResumeUnlessHeld();
}

}  // namespace game
