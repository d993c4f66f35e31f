/*
 * Carries out what happens when one turret is dropped on another, and keeps slot data, display and
 * progress in step. Levels live in the owning slot, so a change goes to the slot first and the
 * display follows. A drop either fills an empty slot or merges two equal levels into the next. If
 * an offer to skip levels is due, the merge is parked in MergeUpgradePlus and finished by the
 * player's answer, through the same CompleteMerge() as a direct one.
 */
#include "battle/board/turret_instance.h"

#include "battle/board/board_slot.h"
#include "battle/board/touch_controller.h"
#include "battle/board/turret_pad.h"
#include "battle/effects/pooled_effects.h"
#include "battle/mesh_list.h"
#include "battle/turrets/merge_turret.h"
#include "core/data/function_consle.h"
#include "core/framework/timer.h"
#include "core/progress/merge_progress.h"
#include "engine/assets/templates.h"
#include "engine/particles/particle_system.h"
#include "tools/numbers/float_util.h"
#include "ui/screens/merge_offers.h"
#include "ui/tutorial/tutorial_manager.h"

namespace game {
namespace {

void PlayMergeBurst(const Vec3& position) {
  constexpr float kBurstSeconds = 5;
  Ref<engine::ParticleSystem> burst = TakeFromPool(MeshList::Instance->OnMergeParticle);
  burst->GetObject().SetPosition(position);
  burst->Play();
  // The callback holds its own reference to the burst, so it can hand it back to the pool after
  // five seconds.
  Quorin::Timer::RegisterComplete(burst.Get(), kBurstSeconds, [burst]() mutable { ReturnEffect(burst); });
}

}  // namespace

int IMergeTurretInstance::Level() const { return Owner->Data.Level; }
bool IMergeTurretInstance::IsAvailable() const { return Owner->Data.IsAvailable; }
bool IMergeTurretInstance::IsInChest() const { return Owner->Data.IsInChest; }

MergeTurret& MergeTurretInstance3D::Turret() const { return *GetComponent<MergeTurret>(); }

void MergeTurretInstance3D::Setup(Ref<MergeTurretButtonUi> owner, bool isForceRecreate) {
  Owner = owner;
  RefreshDisplay(isForceRecreate);
  if (TutorialManager::instance) TutorialManager::instance->CheckGuide();
}

void MergeTurretInstance3D::RefreshDisplay(bool reCreate) {
  // A turret in the drag container has no pad above it, so no pad is rebuilt for it even with
  // `reCreate`.
  if (const Ref<MergeTurretBase> pad = GetComponentInParent<MergeTurretBase>(); pad && reCreate) pad->init();
  const bool closed = IsInChest();
  _chestContainer->SetActive(closed);
  _weiqi->SetActive(!closed);
  _RotationRoot->SetActive(!closed);
  Turret().SetEnabled(!closed);
}

void MergeTurretInstance3D::SetLevel(int level, bool isAvailable, bool isInChest) {
  Owner->Set(level, isAvailable, std::nullopt, isInChest);
  RefreshDisplay(true);
}

void MergeTurretInstance3D::SetIsInChest(bool isInChest) {
  Owner->SetIsInChest(isInChest);
  if (!isInChest) _BoxOpenParticle->Play();
  RefreshDisplay(false);
}

bool MergeTurretInstance3D::TryHandleDroppedOnOtherInstance(Ref<IMergeTurretInstance> otherInstance) {
  if (!otherInstance || otherInstance == this || IsInChest() || otherInstance->IsInChest()) return false;
  if (Turret().autoMergeing || otherInstance->GetComponent<MergeTurret>()->autoMergeing) return false;

  if (otherInstance->Level() > 0 && !otherInstance->IsAvailable()) {
    // A turret that was moved to its pad is marked unavailable; it is made ordinary before it
    // takes part in a merge.
    Merge3DTouchController::ReturnTurretToUI(*otherInstance);
  }
  // The transfer is tried first, as it accepts only level 0; a merge then deals with two occupied
  // slots.
  return TryTransferToOther(*otherInstance) || TryMergeIntoOther(*otherInstance);
}

bool MergeTurretInstance3D::TryTransferToOther(IMergeTurretInstance& otherInstance) {
  if (otherInstance.Level() != 0) return false;
  otherInstance.SetLevel(Level(), true, false);
  SetLevel(0, false, false);
  return true;
}

bool MergeTurretInstance3D::TryMergeIntoOther(IMergeTurretInstance& otherInstance) {
  int& attempts = MergeProgress::Instance().tdMergeTimes;
  // Counted before the levels are compared, so a drop on an unequal turret raises it too. The sum
  // stops at the limit instead of overflowing.
  attempts = tools::SaturatingAdd(attempts, 1);
  if (Level() != otherInstance.Level()) return false;

  PlayMergeBurst(otherInstance.Position());
  if (FormMergeUpgrade::IsDue(Level())) {
    FormMergeUpgrade::Offer(*this, otherInstance);
    // Both turrets stay as they are. The false result sends the drop back to the touch controller,
    // which sees the waiting offer and returns the dragged turret to its pad.
    return false;
  }
  const int newLevel = Level() + 1;
  CountMergeInto(newLevel);
  // Two turrets of level 7 leave one of level 8; the skill choice appears only if 8 beats the
  // highest level so far.
  if (CompleteMerge(*Owner, *otherInstance.Owner, newLevel)) MeshList::SkillChooseUIShow2(newLevel, true);
  return true;
}

void MergeTurretInstance3D::PlayLanding() {
  constexpr float kDustHeight = 2;
  // The dust is created on the first landing as a child of the turret and replayed after that.
  if (!yancheng) {
    yancheng = engine::Instantiate(*MeshList::Instance->jijialuodi, GetObject());
    yancheng->GetObject().SetLocalPosition(engine::kUp * kDustHeight);
  }
  yancheng->Play();
}

bool CompleteMerge(MergeTurretButtonUi& source, MergeTurretButtonUi& target, int level) {
  target.Set(level, true, std::nullopt, false);
  source.Empty();
  // Raised before the record below is updated, so listeners still read the previous highest level.
  IMergeTurretInstance::invokeMergeIntoLevel(level);
  if (level <= MergeProgress::Instance().HighestUpgradeLevel()) return false;
  MergeProgress::Instance().SetHighestUpgradeLevel(level);
  return true;
}

void CountMergeInto(int level) {
  int& made = MergeProgress::Instance().mechadb().at(level);
  made = tools::SaturatingAdd(made, 1);
}

void MergeUpgradePlus::UpgradePlus(int level) {
  engine::LogInfo("plus={}", level);
  Apply(level);
}

void MergeUpgradePlus::Apply(int level) {
  // Both references are cleared before anything else, so a second answer finds nothing to merge
  // and IsWaiting() turns false. If either turret is gone, the merge is dropped.
  const Ref<IMergeTurretInstance> dragged = std::exchange(thisobject, nullptr);
  const Ref<IMergeTurretInstance> target = std::exchange(otherobject, nullptr);
  if (!dragged || !target || !CompleteMerge(*dragged->Owner, *target->Owner, level)) return;
  if (MergeProgress::Instance().HighestUpgradeLevel() >= FunctionConsle::Instance->SkillRamdomOpenLevel) {
    MeshList::SkillChooseUIShow2(level, true);
  }
}

}  // namespace game
