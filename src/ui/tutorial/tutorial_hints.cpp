/*
 * Carries out the one-off hints of TutorialManager. Those that stop game time follow one path:
 * find something to point at, put the spotlight, a hand or both there, call HoldUntilPress, and
 * let AwaitPress run the hint's ending on the next press. Release then takes away the spotlight
 * and the hold. These hints share one mask and one hold handle, so a newer hint takes both over
 * from an older one. The buy and map hints leave time running.
 */
#include "battle/board/slot_containers.h"
#include "battle/board/turret_pad.h"
#include "battle/enemies/damageable.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/merge_enemy.h"
#include "battle/mesh_list.h"
#include "battle/turrets/merge_turret.h"
#include "core/framework/quorin_time.h"
#include "core/progress/merge_progress.h"
#include "engine/animation/animator.h"
#include "engine/canvas/button.h"
#include "engine/input/input.h"
#include "ui/forms/auto_pause.h"
#include "ui/forms/form_base.h"
#include "ui/forms/looping_tweens.h"
#include "ui/tutorial/spotlight.h"
#include "ui/tutorial/tutorial_manager.h"

namespace game {
namespace {

using Step = TutorialManager::eBeginnerMergeType;

constexpr const char* kSkillGuideForm = "SkillGuide";
// The button finds its listener by this name, so it has to match the handler registered in
// TutorialManager::Describe.
constexpr const char* kBuyListener = "QuorinOnBuyButtonPressed";
constexpr int kSpotlightSize = 300;
constexpr float kSkillSweepSeconds = 0.8f;
constexpr float kMiddleOfLane = 0.5f;
constexpr int kLastGuidedMap = 7;
constexpr float kFirstZombieSeconds = 14;

bool BoardHasRoom() { return bool(MergeTurretContainerManager::instance()->GetFirstEmptyButton()); }

}  // namespace

void TutorialManager::Quorin_HintOnChest(bool showMask) {
  // Set before the search, because Quorin_ChestOpened returns at once without it. With no chest on
  // the board the step is thus completed straight away and nothing is shown.
  quorin_waitingForChestOpen = true;
  const Ref<MergeTurretButtonUi> chest = MergeTurretContainerManager::instance()->GetChestedButton();
  if (!chest) return Quorin_ChestOpened();
  if (showMask) {
    showText();
    SpotlightOn(chest->Position());
  }
  HoldUntilPress([this] { Quorin_ChestOpened(); });
  AppearHandOn3D(chest->Position(), false);
  Point(kTouch);
}

void TutorialManager::Quorin_ChestOpened() {
  if (!quorin_waitingForChestOpen) return;
  hide();
  Complete(Step::eOpenBox);
  Release();
}

void TutorialManager::DelayedFindBuy(float waitTime) {
  // The gold is looked at after the wait, as it may have changed by then. Since CanBuy has just
  // held, the method called here takes its closing branch only when the board is full.
  CallAfter(waitTime, [this] {
    if (CanBuy()) QuorinDelayedHintOnBuyButton(false);
  });
}

void TutorialManager::QuorinDelayedHintOnBuyButton(bool ignoreAddListener) {
  if (!BoardHasRoom() || !CanBuy()) {
    Complete(Step::eBuyThreeTower);
    return _buyButton->Unbind(*this, kBuyListener);
  }
  showText();
  _hand->SetLocalRotation(engine::kNoRotation);
  AppearHandOn(_buyButton->Position());
  Point(kTouch);
  if (!ignoreAddListener) _buyButton->Bind(*this, kBuyListener);
}

void TutorialManager::QuorinOnBuyButtonPressed() {
  AutoPause::ResumeUnlessHeld();
  // While there is room the hand stays where it is, ready for the next purchase; the step is
  // completed by a press that finds the board full.
  if (BoardHasRoom()) return;
  Complete(Step::eBuyThreeTower);
  hide();
  _hand->SetLocalRotation(engine::kNoRotation);
}

void TutorialManager::SkillUseGuideStart(Ref<Object> turrent) {
  // The order matters: a null turret returns before the flag is set. Once set, the flag turns away
  // further starts and keeps CheckGuide from taking the hand.
  if (!turrent || std::exchange(_inSkillGuide, true)) return;
  hide();
  SpotlightOn(turrent->Position());
  HoldUntilPress([this] { SkillGudieEnd(); });
  FormBase::ShowForm(kSkillGuideForm);

  auto& sweep = _hand->AddComponent<UIMoveTween>();
  // Both ends are world positions, as OnCanvas returns them, so the tween must not read them as
  // local ones.
  sweep.isLocal = false;
  sweep.from = OnCanvas(turrent->Position());
  sweep.to = {engine::kScreenSize / 2.0f, 0};
  sweep.circleTime = kSkillSweepSeconds;
  AppearHandOn(sweep.from);
}

void TutorialManager::SkillGudieEnd() {
  Complete(Step::eFirstSKillCdReady);
  _inSkillGuide = false;
  hide();
  // Left in place, the sweep would go on moving the hand during later hints, since hide stops only
  // the engine's own tweens. The check covers a call from the scene when no guide is running.
  if (const Ref<UIMoveTween> sweep = _hand->GetComponent<UIMoveTween>()) sweep->DestroyComponent();
  Release();
  FormBase::CloseForm(kSkillGuideForm);
}

void TutorialManager::dragTowerToBoss() {
  const auto& enemies = MergeEnemyManager::instance()->Enemies();
  // Takes the first enemy in list order that is past the middle, not the one furthest along; a
  // location of exactly 0.5 does not count.
  const auto near = std::ranges::find_if(enemies, [](const auto& enemy) { return enemy->Location() > kMiddleOfLane; });
  if (near != enemies.end()) bossCash = *near;
  for (const Ref<MergeTurretButtonUi>& slot : MergeTurretContainerManager::instance()->Buttons()) {
    const Ref<MergeTurret> turret = slot->Pad() ? slot->Pad()->ActiveTurret : nullptr;
    if (!turret || turret->Level() != MergeProgress::Instance().HighestUpgradeLevel()) continue;
    mergeTurrut = turret;
    break;
  }
  if (!bossCash || !mergeTurrut) return;

  SpotlightOn(mergeTurrut->Position());
  // The hold has to start before the sweep, whose loop runs only while _hold does. The empty
  // callback means that a press just releases time and the spotlight.
  HoldUntilPress({});
  StartRoutine(SweepToBoss());
}

Routine TutorialManager::SweepToBoss() {
  hand->SetActive(true);
  const double start = Time::RealNow();
  while (_hold.IsRunning() && bossCash && mergeTurrut && !IsDone(Step::eDragTowerToBoss)) {
    // Measured in real time, as game time is stopped. With T at 2, three seconds make 1.5 sweeps,
    // which wraps to 0.5: halfway from turret to enemy.
    const float along = engine::Repeat(float(Time::RealNow() - start) / T, 1);
    hand->SetPosition(engine::Lerp(OnCanvas(mergeTurrut->Position()), OnCanvas(bossCash->Position()), along));
    co_await engine::NextFrame();
  }
  hand->SetActive(false);
}

void TutorialManager::OpenMapGuide() {
  // Map 7 still gets the guide; map 8 does not.
  if (MergeProgress::Instance().currentMapNub() > kLastGuidedMap) return;
  hide();
  AppearHandOn(mapBtn->Position());
  Point(kTouch);
  isInMapGuide = true;
}

bool TutorialManager::MapGuideEnd() {
  // The hand is switched off only when the map guide has it, so that a call at another time does
  // not take it from a different hint.
  if (isInMapGuide) _hand->SetActive(false);
  return std::exchange(isInMapGuide, false);
}

void TutorialManager::FireAtFirstZombie() {
  isTutorialEnemy = true;
  CallAfter(kFirstZombieSeconds, [this] { ShowMaskOnEnemy(); });
}

void TutorialManager::ShowMaskOnEnemy() {
  const Ref<MergeEnemy> first = MergeEnemyManager::instance()->FindCanAttakeOne();
  // Leaving here, before the hold, keeps game time from being stopped with nothing in the
  // spotlight.
  if (!first) return;
  showText();
  HoldUntilPress({});
  SpotlightOn(first->Position());
}

void TutorialManager::OneShotEnemy() {
  CallAfter(1, [] {
    // The enemy is looked up when the second is over, so it is whichever one comes first then.
    // Damage equal to its current life is dealt.
    const Ref<MergeEnemy> first = MergeEnemyManager::instance()->FindCanAttakeOne();
    if (first) first->GetDamageable().justDamage(first->GetDamageable().CurrentLife);
  });
}

void TutorialManager::SpotlightOn(const Vec3& worldPoint) {
  Object& spotlight = *MeshList::Instance->mask;
  MaskSize& hole = *spotlight.GetComponent<MaskSize>();
  // The mask measures from the middle of the screen, not from its corner: on a screen of 1000 by
  // 2000, the canvas point (700, 1200) becomes (200, 200).
  hole.screenPos = Vec2(OnCanvas(worldPoint)) - engine::kScreenSize / 2.0f;
  hole.width = hole.height = kSpotlightSize;
  spotlight.SetActive(true);
}

void TutorialManager::HoldUntilPress(std::function<void()> onPress) {
  QuorinTime::SetTimeScale(0);
  // An earlier hold is dropped together with its callback; otherwise one press would end both
  // hints.
  _hold.Stop();
  _hold = StartRoutine(AwaitPress(std::move(onPress)));
}

Routine TutorialManager::AwaitPress(std::function<void()> onPress) {
  // Skips the current frame, so that the press that brought the hint up does not also end it.
  co_await engine::NextFrame();
  while (!engine::Input::PointerPressed()) co_await engine::NextFrame();
  if (onPress) onPress();
  // Needed for holds with an empty callback, which have nothing else to let time run again.
  Release();
}

void TutorialManager::Release() {
  _hold.Stop();
  MeshList::Instance->mask->SetActive(false);
  AutoPause::ResumeUnlessHeld();
}

}  // namespace game
