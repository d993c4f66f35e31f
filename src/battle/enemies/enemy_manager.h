#pragma once

#include "engine/tweens/curve.h"
#include "tools/prelude.h"
#include "tools/singletons/quill_singleton.h"

namespace game {

class AnimatorPlayer;
class Damageable;
class MergeEnemy;
class MergeTurret;

/// Runs the battle of a stage: four waves of zombies, then a boss. It keeps the list of enemies that everything else
/// asks. Waves are in enemy_manager.cpp; the boss and the ways a stage ends in stage_outcomes.cpp.
class MergeEnemyManager : public tools::QuillSingleton<MergeEnemyManager> {
 public:
  static constexpr int kBossWave = 5;
  /// The values of `state`.
  static constexpr int kPosing = 0, kNotPosing = -1;

  static void Describe(Schema<MergeEnemyManager>& schema);

  // The enemies.

  /// Those alive, in the order they entered.
  const std::vector<Ref<MergeEnemy>>& Enemies();
  /// Those closer than `radius`.
  static std::vector<Ref<MergeEnemy>> getEnemyList(const Vec3& position, float radius);
  /// Nearest first.
  std::vector<Ref<MergeEnemy>> EnemiesNearest(const Vec3& position, bool attackableOnly);
  /// The first of the list, whether or not it can be attacked yet.
  Ref<MergeEnemy> FindCanAttakeOne();
  int FindCanAttakeCount();
  bool CanAteckEnemy() { return FindCanAttakeCount() > 0; }
  float getGlobalDamage();

  // Waves.

  /// 0 before a stage's first wave. Changing it saves the progress.
  int waveNow() const;
  void SetWaveNow(int wave);
  /// How many enemies the wave was planned with.
  int currentWaveAmount() const { return _currentWaveAmount; }
  void SetCurrentWaveAmount(int amount);
  int KillsForBoss() const { return _killsForBoss; }

  /// Starts the next wave. The fourth repeats until the player has entered the boss fight.
  void SpawnWave();
  /// Clears the field and starts the next wave, unless the end of a stage is playing out, which will start one itself.
  void reSpawn();
  /// Stops all spawning and clears the field.
  void StopSpawn();
  /// Only stops the zombies from coming.
  void StopWave();
  /// With `force`, also outside a wave, and on the lane `SelectedPath`.
  void SpawnEnemy(bool force);
  void SpawnZombieRow();
  Routine WaiForEnemyAccess();
  void SetEnemyHealthAccordingToWave(MergeEnemy& enemy, bool boss) const;

  // The end of a stage.

  bool isInBossFight() const { return _isInBossFight; }
  /// Waves are running: the battle has opened, and no victory or defeat is playing out.
  bool IsFighting() const { return _phase == Phase::kFighting; }
  /// What the last boss was worth.
  float getBossReward() const { return _whillGetGold; }
  /// The boss has got through.
  void DismissBoss(MergeEnemy& boss);
  /// The fence has broken.
  void NormalFail();
  /// The defeat's screen has closed: falls back a wave and goes on.
  void DismissBossStep2();
  /// The boss button can start the boss wave: a wave is being fought, or a defeat's screen has closed and the waves
  /// are about to go on.
  bool TakesBossButton() const { return IsFighting() || _recovery.IsRunning(); }
  /// The player goes for the boss before the waves have gone on after a defeat: they go on at once instead.
  void CallOffRecovery();
  /// The victory's reward is taken: opens the next stage.
  void BossDiedCoroutineStep2();
  /// What closing the loot of a boss pays: coins by the new stage, doubled while the coin boost runs.
  static void PayBossCoins();
  static Routine DelayShowGradePopup();

  // The turrets.

  /// Those on the current map's pads, chests aside.
  static std::vector<Ref<MergeTurret>> getMergeTurretList();
  static float calculateMoney(int level, int totalCount);
  void playTurretWin();
  void playTurretFail();
  void stopTurretWin();
  void stopTurretFaild() { stopTurretWin(); }

  Event<MergeEnemy&, float> EnemyDamaged;
  /// True as a boss enters, false as it dies or escapes.
  Event<bool> BossLevelStateChanged;

  /// The lane and the direction of the next enemy.
  int SelectedPath = 0;
  bool SelectedDirection = true;
  /// While `kPosing`, the turrets leave their animation alone.
  int state = kNotPosing;
  /// When not 0, a wave that is won is not saved at once.
  int killForDianWang = 0;
  /// For the estimates of income.
  engine::Curve curveLevel;
  std::vector<int> LevelSlipCount;

 private:
  enum class Phase { kOpening, kFighting, kWon, kLost };

  void InternalInit() override;
  Routine DelayedStart();
  Routine SpawnEnemyWithLevelAndWave(int wave);
  void Enlist(MergeEnemy& enemy);
  void OnEnemyDamaged(Damageable& damageable, float amount);
  void OnWaveEnemyDied();
  void waveSuccess();
  void ClearField();
  void AnnounceWaveSize(int wave, int planned, int amount);

  Routine SpawnBoss();
  void OnBossDied(Damageable& damageable);
  void VanishRemainingEnemies();
  /// Puts the boss's loot into the saves from the moment of the kill, ahead of its screen.
  void HoldRewards();
  void OpenRewards();
  void OnRewardsClosed();
  void Lose(float secondsToBanner);
  Routine DismissBossCrotineSetp2();
  void NoteBossValue(const Damageable& health);
  void PlayPose(void (AnimatorPlayer::*pose)());

  Ref<Object> zombieDeadInBossFightVfx;
  /// Goes off when a boss falls, placed as seen from the main camera, so that it fills the field whatever the map.
  Ref<Object> stageWonFireworks;
  int _killsForBoss = 50;

  std::vector<Ref<MergeEnemy>> _enemies;
  Phase _phase = Phase::kOpening;
  /// Counts the waves started, so that a straggler's death does not count towards a later one.
  int _waveSerial = 0;
  int _currentWaveAmount = 0;
  /// Of this wave: those still to enter, and those alive.
  int spawnEnemyCount = 0;
  int _spawnedEnemies = 0;
  bool _waveRunning = false;
  bool _isInBossFight = false;
  float _whillGetGold = 0;
  engine::RoutineHandle _spawnRoutine, _bossRoutine, _recovery;
};

/// The button that takes on the boss again after a defeat. It keeps out of sight while the end of a stage plays out,
/// when a tap could not start the boss wave.
class IntoBossBtn : public Component {
 public:
  static inline Ref<IntoBossBtn> instance;

  static void Describe(Schema<IntoBossBtn>& schema);

  void OnClickBtn();
  /// Brings the button back, if the scene has one; it stays put away until a tap can work.
  static void Offer();

  Ref<Object> showBossBtn;

 private:
  void OnCreate() override;
  void OnLateFrame() override;

  /// Shown, but put away until it can work.
  bool _heldBack = false;
};

}  // namespace game
