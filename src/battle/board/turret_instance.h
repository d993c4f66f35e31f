#pragma once

#include "tools/prelude.h"

namespace engine {
class ParticleSystem;
struct PointerEvent;
}  // namespace engine

namespace game {

class MergeTurret;
class MergeTurretButtonUi;

/// The board's side of a turret object: it stands for one slot, and reads its level from there.
class IMergeTurretInstance : public Component {
 public:
  /// Raised after every merge with the level it made.
  static inline Event<int> MergeIntoLevel;
  static void invokeMergeIntoLevel(int level) { MergeIntoLevel.Raise(level); }

  int Level() const;
  bool IsAvailable() const;
  bool IsInChest() const;

  virtual void Setup(Ref<MergeTurretButtonUi> owner, bool isForceRecreate) = 0;
  /// Applies a drop of this turret on the other; false when nothing came of it.
  virtual bool TryHandleDroppedOnOtherInstance(Ref<IMergeTurretInstance> otherInstance) = 0;
  virtual void SetLevel(int level, bool isAvailable, bool isInChest) = 0;
  virtual void SetIsInChest(bool isInChest) = 0;
  virtual void OnDragStart() {}
  virtual void OnDragEnd() {}
  virtual void OnPointerClick(const engine::PointerEvent&) {}

  Ref<MergeTurretButtonUi> Owner;
};

/// A turret on a pad, and the merge rule.
///
/// Any change of a slot rebuilds its turret, so these operations go on using objects that they have just destroyed.
/// That is safe until the end of the frame.
class MergeTurretInstance3D : public IMergeTurretInstance {
 public:
  /// Two turrets of a higher level do not merge.
  static constexpr int kHighestMergingLevel = 44;

  MergeTurret& Turret() const;

  void Setup(Ref<MergeTurretButtonUi> owner, bool isForceRecreate) override;
  bool TryHandleDroppedOnOtherInstance(Ref<IMergeTurretInstance> otherInstance) override;
  void SetLevel(int level, bool isAvailable, bool isInChest) override;
  void SetIsInChest(bool isInChest) override;

  /// Shows the chest or the robot; with `reCreate`, a turret on a pad is first replaced by a new one.
  void RefreshDisplay(bool reCreate);
  bool TryTransferToOther(IMergeTurretInstance& otherInstance);
  bool TryMergeIntoOther(IMergeTurretInstance& otherInstance);
  /// Raises dust under the turret.
  void PlayLanding();

  Ref<Object> _chestContainer;
  Ref<Object> _RotationRoot;
  /// The level's aura ("exhaust").
  Ref<Object> _weiqi;
  Ref<engine::ParticleSystem> _BoxOpenParticle;

 private:
  /// The landing dust.
  Ref<engine::ParticleSystem> yancheng;
};

/// Leaves a turret of `level` on `target` and nothing on `source`, and announces it. True for a new highest level.
bool CompleteMerge(MergeTurretButtonUi& source, MergeTurretButtonUi& target, int level);
/// Counts a merge into `level` towards the daily tasks.
void CountMergeInto(int level);

/// Holds a merge while the player decides on the offer to skip levels, then applies the answer.
class MergeUpgradePlus : public Component {
 public:
  static inline Ref<MergeUpgradePlus> singleton;

  /// Each takes effect once per merge, and not at all when either turret is gone.
  void UpgradePlus(int level);
  void RegularUpdate() { Apply(turrrentLevel + 1); }
  bool IsWaiting() const { return thisobject && otherobject; }

  int turrrentLevel = 0;
  /// The dragged turret, and the one it was dropped on.
  Ref<IMergeTurretInstance> thisobject, otherobject;

 private:
  void OnCreate() override { singleton = this; }
  void Apply(int level);
};

}  // namespace game
