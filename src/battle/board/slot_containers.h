#pragma once

#include "battle/board/board_slot.h"
#include "tools/singletons/quill_singleton.h"

namespace game {

class LevelSwitch;

/// The board: the slots of the current map's pads or, without `use3D`, buttons made from a template.
class MergeTurretContainerManager : public Component, public SlotList {
 public:
  static void Describe(Schema<MergeTurretContainerManager>& schema);
  static Ref<MergeTurretContainerManager> instance();

  /// Starts over with the current map's pads.
  void reInitSlots();
  /// Adds the slots that have been earned since.
  void OnLevelUp(int level);

 private:
  void OnCreate() override { StartRoutine(DelayedInit()); }
  Routine DelayedInit();
  void AddEarnedSlots();

  static inline Ref<MergeTurretContainerManager> _instance;

  bool use3D = true;
  Ref<MergeTurretButtonUi> _turretButtonPrefab2D;
  Ref<Object> _container2D;
  Ref<LevelSwitch> _levelSwith;
};

/// A 2D board that starts with as many slots as the player's level brings.
class MergeTurretContainerUi : public tools::QuillSingleton<MergeTurretContainerUi>, public SlotList {
 public:
  static void Describe(Schema<MergeTurretContainerUi>& schema);

  Ref<Object> Container() const { return _container; }
  void OnLevelUp(int level);

 private:
  void InternalInit() override { StartRoutine(DelayedInit()); }
  Routine DelayedInit();
  void GrowTo(int count);

  Ref<Object> _container;
  Ref<MergeTurretButtonUi> _turretButtonPrefab;
};

}  // namespace game
