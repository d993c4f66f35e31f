/*
 * Lists the pads that hold a turret and fills a random empty one, giving an empty result when the
 * scene lacks the manager asked.
 */
#include "core/economy/pads.h"

#include "battle/board/board_slot.h"
#include "battle/board/slot_containers.h"
#include "battle/board/turret_pad.h"

namespace game {

std::vector<Ref<MergeTurretBase>> OccupiedPads() {
  const auto turrets = TurretManager::instance();
  if (!turrets) return {};
  std::vector<Ref<MergeTurretBase>> pads = turrets->Turretbases();
  // Works on a copy, so the manager's own list keeps its empty pads.
  std::erase_if(pads, [](const Ref<MergeTurretBase>& pad) { return !pad->ActiveTurret; });
  return pads;
}

Ref<Object> PlaceOnEmptyPad(int level, bool inChest) {
  const auto board = MergeTurretContainerManager::instance();
  const Ref<MergeTurretButtonUi> slot = board ? board->GetRandomEmptyButton() : nullptr;
  // Covers both a missing board and a full one.
  if (!slot) return {};
  slot->Fill(level, inChest);
  return slot->GetObject();
}

}  // namespace game
