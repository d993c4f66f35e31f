#pragma once

#include "tools/prelude.h"
#include "tools/singletons/quill_singleton.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class IMergeTurretInstance;
class Level;
class MergeTurret;
class MergeTurretButtonUi;

/// A pad of a map. It carries one board slot, and the turret that is built from the slot's level.
class MergeTurretBase : public Component {
 public:
  static void Describe(Schema<MergeTurretBase>& schema);

  const std::string& Id() const { return GetObject().Name(); }
  MergeTurretButtonUi& Slot() const;
  /// How far above the pad's origin a turret stands.
  float Height() const;

  /// Builds the turret anew from the saved slot.
  void init();
  /// Level 0 clears the pad.
  void AssignTurret(int level);
  /// Takes over an existing turret or, given none, lets go of its own and empties its slot.
  void changeAssign(Ref<IMergeTurretInstance> mtInstance, bool DestoryActiveTurret);
  void Upgrade() { ++Level; }
  /// Assigns a turret that flies in from `origin`.
  void SnapTurret(int level, const Vec3& origin);
  void OpenBox();
  void Appear();
  void ShowCanMergeParticle();
  void hideCanmergeParticle();

  /// From 1: pad i holds slot i - 1.
  int Index = 0;
  int Level = 0;
  Ref<MergeTurret> ActiveTurret;
  Event<int> ActiveLevelChanged;

 private:
  void OnCreate() override { init(); }
  void RecordLevel(int level);

  Ref<engine::ParticleSystem> _appearanceParticles;
  Ref<engine::ParticleSystem> cashCanMergeParticle;
};

/// Knows the current map's pads, and shows as many of them as the player has earned.
class TurretManager : public tools::QuillSingleton<TurretManager> {
 public:
  static inline Event<> UnitPlacedOnTower;

  const std::vector<Ref<MergeTurretBase>>& Turretbases() const { return _turretBases; }
  Ref<MergeTurretBase> GetTurretById(std::string_view id) const;

  void reinit(Level& level);
  void UpdateTowersAmountByCurrentLevel();
  void OnLevelUp(int level);
  /// Drops the pad in from above.
  void UnlockNewTower(int towerIndex) { StartRoutine(DelayedAppearFX(towerIndex)); }
  void OnActiveLevelChanged(int level);

 private:
  void InternalInit() override;
  Routine DelayedAppearFX(int towerIndex);

  std::vector<Ref<MergeTurretBase>> _turretBases;
  int _currentTowersAmount = 0;
};

}  // namespace game
