/*
 * Keeps each slot's record, its copy in the saved progress and the turret standing there in step.
 * Changes go through `Set` or `SetIsInChest`, which store the record first and then update an
 * existing turret; `Setup` and `Fill` go on to the pad when one has to be built. `SlotList`
 * answers its questions from the records alone, without looking at turret objects.
 */
#include "battle/board/board_slot.h"

#include "battle/board/turret_instance.h"
#include "battle/board/turret_pad.h"
#include "battle/turrets/merge_turret.h"
#include "core/progress/merge_progress.h"
#include "engine/base/random.h"

namespace game {

void MergeTurretButtonUi::Set(int level, bool isAvailble, std::optional<std::string> turretId, bool isInChest) {
  Data = {level, isAvailble, std::move(turretId), isInChest};
  // Saved before the early returns below, so a slot without a turret object is recorded as well.
  MergeProgress::Instance().SetInventorySlot(SlotIndex, Data);
  if (!_instance) return;
  if (level != 0) return _instance->Setup(this, true);

  // `_instance` is cleared before the object is destroyed, so the slot never points at a turret
  // that is being removed.
  std::exchange(_instance, nullptr)->GetObject().Destroy();
  if (Pad() && Pad()->ActiveTurret) Pad()->AssignTurret(0);
}

void MergeTurretButtonUi::SetIsInChest(bool isInChest) {
  Data.IsInChest = isInChest;
  MergeProgress::Instance().SetInventorySlot(SlotIndex, Data);
  if (_instance) _instance->Setup(this, false);
}

void MergeTurretButtonUi::Setup(int slotIndex) {
  SlotIndex = slotIndex;
  const InventorySlotData saved = MergeProgress::Instance().GetInventorySlotData(slotIndex);
  Set(saved.Level, saved.IsAvailable, saved.TurretId, saved.IsInChest);
  // The slot may have been filled while another map was shown.
  if (saved.Level > 0 && !_instance && Pad()) Pad()->init();
}

void MergeTurretButtonUi::Fill(int level, bool isInChest) {
  // The record has to be in place before the pad is started, since `init` is not told the level.
  Set(level, true, std::nullopt, isInChest);
  if (Pad()) Pad()->init();
}

Ref<MergeTurretBase> MergeTurretButtonUi::Pad() const { return GetComponent<MergeTurretBase>(); }

std::vector<Ref<MergeTurretButtonUi>> SlotList::GetEmptyButtons() const {
  std::vector<Ref<MergeTurretButtonUi>> empty = _buttons;
  // Only the level decides: a slot of level 0 counts as empty whether or not it is marked
  // available. The board's order is kept, which `GetFirstEmptyButton` relies on.
  std::erase_if(empty, [](const auto& slot) { return slot->Data.Level != 0; });
  return empty;
}

Ref<MergeTurretButtonUi> SlotList::GetFirstEmptyButton() const {
  const auto empty = GetEmptyButtons();
  return empty.empty() ? nullptr : empty.front();
}

Ref<MergeTurretButtonUi> SlotList::GetRandomEmptyButton() const {
  const auto empty = GetEmptyButtons();
  return empty.empty() ? nullptr : empty[engine::Random().Range(0, static_cast<int>(empty.size()))];
}

Ref<MergeTurretButtonUi> SlotList::GetChestedButton() const {
  const auto found = std::ranges::find_if(_buttons, [](const auto& slot) { return slot->Data.IsInChest; });
  return found == _buttons.end() ? nullptr : *found;
}

void SlotList::AddSlot(MergeTurretButtonUi& slot) {
  _buttons.emplace_back(slot);
  // The slot is already in the list, so the count less one is its own index: 0 for the first.
  slot.Setup(SlotCount() - 1);
}

int EarnedSlotCount() {
  constexpr int kFirstSlots = 5;
  constexpr int kMostSlots = 12;
  // Level 0 gives 5 slots, level 3 gives 8, and level 7 or above gives 12; a negative level counts
  // as 0.
  return kFirstSlots + std::clamp(MergeProgress::Instance().spaceLevel(), 0, kMostSlots - kFirstSlots);
}

}  // namespace game
