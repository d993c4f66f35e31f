/*
 * Keeps two lists of turret slots as long as the player's progress allows. Both wait one frame
 * after creation, fill up, and only then subscribe to level-ups, each of which adds just the slots
 * still lacking. The first list can also be emptied and refilled for another map, while the second
 * only grows.
 */
#include "battle/board/slot_containers.h"

#include "core/boot/level_switch.h"
#include "core/economy/economy_manager.h"
#include "core/progress/merge_progress.h"
#include "engine/assets/templates.h"

namespace game {

void MergeTurretContainerManager::Describe(Schema<MergeTurretContainerManager>& schema) {
  using Self = MergeTurretContainerManager;
  schema.Field("use3D", &Self::use3D).Field("_levelSwith", &Self::_levelSwith);
  schema.Field("_turretButtonPrefab2D", &Self::_turretButtonPrefab2D).Field("_container2D", &Self::_container2D);
}

Ref<MergeTurretContainerManager> MergeTurretContainerManager::instance() {
  if (!_instance) _instance = engine::FindComponent<MergeTurretContainerManager>();
  return _instance;
}

Routine MergeTurretContainerManager::DelayedInit() {
  co_await engine::NextFrame();
  reInitSlots();
  MergeProgress::PlayerLevelUp.Subscribe(this, &MergeTurretContainerManager::OnLevelUp);
}

void MergeTurretContainerManager::reInitSlots() {
  // The list is emptied before the refill, so counting starts from the map's first pad again. With
  // `use3D` the slots sit on the map's own pads and are left alone; only buttons instantiated here
  // are destroyed.
  for (const Ref<MergeTurretButtonUi>& slot : std::exchange(_buttons, {})) {
    if (!use3D) slot->GetObject().Destroy();
  }
  AddEarnedSlots();
}

void MergeTurretContainerManager::OnLevelUp(int) { AddEarnedSlots(); }

void MergeTurretContainerManager::AddEarnedSlots() {
  // SlotCount() doubles as the index of the next pad: with 3 slots held and 5 earned, pads 3 and 4
  // are added.
  while (SlotCount() < EarnedSlotCount()) {
    AddSlot(
        use3D
            ? *_levelSwith->currentLevel->ListTowerBaseTransform().at(SlotCount())->GetComponent<MergeTurretButtonUi>()
            : engine::Instantiate(*_turretButtonPrefab2D, _container2D));
  }
}

void MergeTurretContainerUi::Describe(Schema<MergeTurretContainerUi>& schema) {
  schema.Field("_container", &MergeTurretContainerUi::_container);
  schema.Field("_turretButtonPrefab", &MergeTurretContainerUi::_turretButtonPrefab);
}

Routine MergeTurretContainerUi::DelayedInit() {
  co_await engine::NextFrame();
  GrowTo(EconomyManager::instance()->Metadata().GetLevelData(MergeProgress::Instance().Level).Slots);
  MergeProgress::PlayerLevelUp.Subscribe(this, &MergeTurretContainerUi::OnLevelUp);
}

void MergeTurretContainerUi::OnLevelUp(int) { GrowTo(EarnedSlotCount()); }

void MergeTurretContainerUi::GrowTo(int count) {
  while (SlotCount() < count) AddSlot(engine::Instantiate(*_turretButtonPrefab, _container));
}

}  // namespace game
