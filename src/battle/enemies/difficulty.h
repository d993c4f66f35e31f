#pragma once

#include "tools/prelude.h"
#include "tools/singletons/quill_singleton.h"

// Pieces for other modes of play; the stages use none of them.
namespace game {

/// Shares the nearest enemies out among the turrets, one each.
class ChooseEnemyManager : public Component {
 public:
  static void Describe(Schema<ChooseEnemyManager>& schema) {
    schema.Field("originPos", &ChooseEnemyManager::originPos);
  }

  void TurrentPickEnemy() const;

  /// Where distances are measured from.
  Ref<Object> originPos;
};

class DifficultyManager : public tools::QuillSingleton<DifficultyManager> {
 public:
  static void Describe(Schema<DifficultyManager>& schema);

  float UnitMovementMultiplier() const { return _unitMovementMultiplier; }

  int _wavesPerDifficultyLevel = 5;
  int _combosPerDifficultyLevel = 20;
  float _enemyHealthModifierPerLevel = 1, _enemyDamageModifierPerLevel = 1;
  float _bossDamageModifierPerWave = 3, _bossHealthModifierPerWave = 3;
  float _spawnDifficultyModifierPerLevel = 0.2f;
  float _xpModifierPerLevel = 0.3f, _goldModifierPerLevel = 0.2f;

 private:
  float _unitMovementMultiplier = 1;
};

/// Notes when it was enabled.
class EnqueueForSeconds : public Component {
 public:
  double timer = 0;

 private:
  void OnEnable() override { timer = Time::Now(); }
};

/// A mission has ten enemies, or every fifth time one boss.
class MissionData {
 public:
  explicit MissionData(int level) : missionLevel(level) {}

  int MissionLevel() const { return missionLevel; }
  bool BossMission() const { return missionLevel % 5 == 0; }
  int EnemyCount() const { return BossMission() ? 1 : 10; }
  int EnemyCode() const { return 1; }
  int EliteCount() const { return 0; }
  float GetEnemyLife(bool isElite) const;

 private:
  int missionLevel;
};

}  // namespace game
