/*
 * Puts turrets on pads and decides which pads are in play. A pad replaces, adopts or releases its
 * turret, and these paths all end in RecordLevel(), which stores the level and raises an event
 * that the manager passes on to the income display and its own listeners. The manager follows the
 * pads of one map at a time: reinit() swaps the set, and level-ups drop in newly earned pads.
 */
#include "battle/board/turret_pad.h"

#include "battle/board/board_slot.h"
#include "battle/board/turret_instance.h"
#include "battle/effects/pooled_effects.h"
#include "battle/effects/shakes.h"
#include "battle/mesh_list.h"
#include "battle/turrets/merge_turret.h"
#include "battle/turrets/turret_access.h"
#include "core/boot/level_switch.h"
#include "core/progress/merge_progress.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/tweens/tween.h"
#include "ui/hud/currency_display.h"

namespace game {

using engine::Ease;

void MergeTurretBase::Describe(Schema<MergeTurretBase>& schema) {
  schema.Field("Index", &MergeTurretBase::Index).Field("_appearanceParticles", &MergeTurretBase::_appearanceParticles);
}

MergeTurretButtonUi& MergeTurretBase::Slot() const { return *GetComponent<MergeTurretButtonUi>(); }

float MergeTurretBase::Height() const { return GetComponent<engine::BoxCollider>()->size.y; }

void MergeTurretBase::init() {
  AssignTurret(0);
  // Pads count from 1 and inventory slots from 0, so pad 3 reads slot 2. Listeners hear level 0
  // first, then the stored level.
  AssignTurret(MergeProgress::Instance().GetInventorySlotData(Index - 1).Level);
}

void MergeTurretBase::AssignTurret(int level) {
  if (const Ref<MergeTurret> previous = std::exchange(ActiveTurret, nullptr)) previous->GetObject().Destroy();
  ActiveTurret = MergeTurretAccess::InstantiateTurret(level);
  // Creating a turret may yield nothing; the pad then stays empty, but the level is still
  // recorded.
  if (ActiveTurret) ActiveTurret->Setup(*this);
  RecordLevel(level);
}

// Adopts a turret object, or with null releases the current one. Adopting does not destroy what
// the pad held, so the caller has to pick a free pad. `DestoryActiveTurret` matters only on
// release, where false leaves the object alive for another pad.
void MergeTurretBase::changeAssign(Ref<IMergeTurretInstance> mtInstance, bool DestoryActiveTurret) {
  if (mtInstance) {
    ActiveTurret = mtInstance->GetComponent<MergeTurret>();
    ActiveTurret->reSetup(*this);
  } else if (const Ref<MergeTurret> previous = std::exchange(ActiveTurret, nullptr)) {
    if (DestoryActiveTurret) previous->GetObject().Destroy();
    Slot().Set(0, false, "", false);
  }
  RecordLevel(ActiveTurret ? ActiveTurret->Level() : 0);
}

// Stores the level here and in the progress before raising the event, so listeners that read
// either get the new value.
void MergeTurretBase::RecordLevel(int level) {
  Level = level;
  MergeProgress::Instance().SetTurretLevel(Id(), level);
  ActiveLevelChanged.Raise(level);
}

void MergeTurretBase::SnapTurret(int level, const Vec3& origin) {
  constexpr float kShortestFlight = 5;
  MergeProgress::Instance().DidShootTutorial = true;
  AssignTurret(level);
  // The turret is already in place by now; only the flight is skipped. From 3 units away it simply
  // appears, from 8 it flies in.
  if (!ActiveTurret || glm::distance(origin, Position()) < kShortestFlight) return;
  ActiveTurret->GetObject().SetPosition(origin + engine::kUp * Height());
  engine::TweenLocalPosition(ActiveTurret->GetObject(), engine::kUp * Height(), 0.25f).With(Ease::easeInOutCubic);
}

void MergeTurretBase::OpenBox() {
  if (ActiveTurret) Slot().SetIsInChest(false);
}

void MergeTurretBase::Appear() {
  constexpr float kLandingShake = 0.6f;
  _appearanceParticles->Play();
  if (Shakeable::instance) Shakeable::instance->Shake(kLandingShake);
}

void MergeTurretBase::ShowCanMergeParticle() {
  constexpr float kGlowHeight = 1.7f;
  // Without this a second call would take another glow from the pool and lose hold of the first.
  if (cashCanMergeParticle) return;
  cashCanMergeParticle = TakeFromPool(MeshList::Instance->canMergeGlow);
  cashCanMergeParticle->GetObject().SetPosition(Position() + engine::kUp * kGlowHeight);
  cashCanMergeParticle->Play();
}

void MergeTurretBase::hideCanmergeParticle() { ReturnEffect(cashCanMergeParticle); }

void TurretManager::InternalInit() { MergeProgress::PlayerLevelUp.Subscribe(this, &TurretManager::OnLevelUp); }

Ref<MergeTurretBase> TurretManager::GetTurretById(std::string_view id) const {
  const auto found = std::ranges::find_if(_turretBases, [id](const auto& pad) { return pad->Id() == id; });
  return found == _turretBases.end() ? nullptr : *found;
}

void TurretManager::reinit(Level& level) {
  // Dropping the old subscriptions first keeps a pad that appears in both sets from reporting
  // twice.
  for (const Ref<MergeTurretBase>& pad : _turretBases) pad->ActiveLevelChanged.Unsubscribe(this);
  _turretBases = level.GetListTowerBase();
  for (const Ref<MergeTurretBase>& pad : _turretBases) {
    pad->ActiveLevelChanged.Subscribe(this, &TurretManager::OnActiveLevelChanged);
  }
  UpdateTowersAmountByCurrentLevel();
}

void TurretManager::UpdateTowersAmountByCurrentLevel() {
  _currentTowersAmount = EarnedSlotCount();
  // With 4 slots earned, pads 1 to 4 are shown and the rest hidden.
  for (const Ref<MergeTurretBase>& pad : _turretBases) pad->GetObject().SetActive(pad->Index <= _currentTowersAmount);
}

// Every pad earned since the last level-up drops in, not only the last: a pad left hidden would still take turrets.
void TurretManager::OnLevelUp(int) {
  while (_currentTowersAmount < EarnedSlotCount()) UnlockNewTower(++_currentTowersAmount);
}

Routine TurretManager::DelayedAppearFX(int towerIndex) {
  constexpr float kDropHeight = 20;
  constexpr float kDropSeconds = 0.3f;
  co_await engine::Seconds(0.5f);
  // Looked up after the wait, because reinit() may have changed the set of pads in the meantime.
  const auto found = std::ranges::find_if(_turretBases, [&](const auto& pad) { return pad->Index == towerIndex; });
  if (found == _turretBases.end()) co_return;

  const Ref<MergeTurretBase> pad = *found;
  const Vec3 rest = pad->Position();
  pad->GetObject().SetPosition(rest + engine::kUp * kDropHeight);
  // Shown only once it has been lifted, so it does not flash at its resting place before the fall.
  pad->GetObject().SetActive(true);
  engine::TweenPosition(pad->GetObject(), rest, kDropSeconds).With(Ease::easeInCubic);
  // Waits as long as the tween takes, so particles and shake come with the landing.
  co_await engine::Seconds(kDropSeconds);
  pad->Appear();
}

void TurretManager::OnActiveLevelChanged(int) {
  // The display may not exist; the event below is raised either way.
  if (const Ref<CurrencyDisplay> display = CurrencyDisplay::instance()) display->UpdateGoldPerSecond();
  UnitPlacedOnTower.Raise();
}

}  // namespace game
