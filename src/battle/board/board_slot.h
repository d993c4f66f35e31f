#pragma once

#include "core/progress/progress_document.h"
#include "tools/prelude.h"

namespace game {

class MergeTurretBase;
class MergeTurretInstance3D;

/// A place on the board. Its record in the saved progress is the truth; turret objects are built from it.
class IMergeTurretButton : public Component {
 public:
  virtual void Set(int level, bool isAvailble, std::optional<std::string> turretId, bool isInChest) = 0;
  virtual void SetIsInChest(bool isInChest) = 0;
  virtual void Setup(int slotIndex) = 0;

  InventorySlotData Data;
  int SlotIndex = -1;
};

/// The slot that a pad, or a button of the 2D board, carries.
class MergeTurretButtonUi : public IMergeTurretButton {
 public:
  /// Stores the record and rebuilds or removes the turret that stands here. It builds none on an empty pad: `Fill`
  /// does.
  void Set(int level, bool isAvailble, std::optional<std::string> turretId, bool isInChest) override;
  void SetIsInChest(bool isInChest) override;
  void Setup(int slotIndex) override;

  /// Puts a new turret of that level on the slot's pad.
  void Fill(int level, bool isInChest = false);
  void Empty() { Set(0, false, std::nullopt, false); }
  /// Empty on the 2D board.
  Ref<MergeTurretBase> Pad() const;

  /// The turret that stands for this slot; it enters itself here when it is placed.
  Ref<MergeTurretInstance3D> _instance;
};

/// An ordered set of slots, and the questions asked of it.
class SlotList {
 public:
  const std::vector<Ref<MergeTurretButtonUi>>& Buttons() const { return _buttons; }
  std::vector<Ref<MergeTurretButtonUi>> GetEmptyButtons() const;
  Ref<MergeTurretButtonUi> GetFirstEmptyButton() const;
  Ref<MergeTurretButtonUi> GetRandomEmptyButton() const;
  Ref<MergeTurretButtonUi> GetChestedButton() const;

 protected:
  /// Appends the slot and gives it the next index.
  void AddSlot(MergeTurretButtonUi& slot);
  int SlotCount() const { return static_cast<int>(_buttons.size()); }

  std::vector<Ref<MergeTurretButtonUi>> _buttons;
};

/// How many slots the player's space level has earned.
int EarnedSlotCount();

}  // namespace game
