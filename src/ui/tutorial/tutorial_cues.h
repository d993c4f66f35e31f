#pragma once

#include "engine/scene/calls.h"
#include "tools/prelude.h"

namespace game {

class MergeEnemy;

/// Watches ordinary play for the moments at which a hint is due: the first boss, the first charged skill with something
/// to cast it at, and a new map.
class TutorialCues : public Component {
 public:
  static void Describe(Schema<TutorialCues>& schema);

 private:
  void OnFrame() override;
  /// Nothing is open and the player has let go for a moment, so that a hint is neither hidden nor tapped away unseen.
  bool IsCalm() const;
  void WatchForBoss();
  void WatchForSkill();
  void WatchForMap();

  engine::Calls onFirstBoss;
  engine::Calls onMapUnlocked;
  double _lastTouch = 0;
  bool _bossAnnounced = false;
  bool _mapAnnounced = false;
};

/// The hand that teaches aiming the main cannon: it holds game time and sweeps from the crosshair to an enemy until the
/// player presses.
class UISupportGuide : public Component {
 public:
  Ref<MergeEnemy> target() const { return _target; }
  /// An enemy starts the guide.
  void SetTarget(Ref<MergeEnemy> enemy);

 private:
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;

  Ref<MergeEnemy> _target;
  bool isGuided = false;
  bool _holdsTime = false;
};

}  // namespace game
