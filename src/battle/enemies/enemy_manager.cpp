/*
 * Runs a stage's waves and keeps the list of living enemies. InternalInit leads through
 * DelayedStart to the first SpawnWave, whose routine brings in ten zombies one by one or hands
 * over to the boss. Each zombie is enlisted, given its life and watched for death; when the last
 * one that entered dies, OnWaveEnemyDied ends the wave and waveSuccess starts the next. The phase,
 * the running flag and the wave serial keep late routines and late deaths from touching the wrong
 * wave. Other code asks here for enemies by distance.
 */
#include "battle/enemies/enemy_manager.h"

#include "battle/board/turret_instance.h"
#include "battle/board/turret_pad.h"
#include "battle/enemies/damageable.h"
#include "battle/enemies/enemy_access.h"
#include "battle/enemies/merge_enemy.h"
#include "battle/turrets/merge_turret.h"
#include "core/boot/application_manager.h"
#include "core/boot/game_main.h"
#include "core/data/cloud_data.h"
#include "core/data/common.h"
#include "core/data/wave_config.h"
#include "core/economy/economy_manager.h"
#include "core/progress/merge_progress.h"
#include "engine/base/random.h"
#include "tools/numbers/float_util.h"
#include "ui/forms/form_base.h"
#include "ui/hud/unlock_tip.h"
#include "ui/hud/wave_progress.h"
#include "ui/screens/intro_comic.h"
#include "ui/tutorial/tutorial_manager.h"

namespace game {
namespace {

constexpr int kLanes = 5;
constexpr int kEnemiesPerWave = 10;
// Ten enemies at this spacing take 12.3 seconds to enter, after the wave's opening delay.
constexpr float kSpawnSpacing = 1.23f;
/// The waves wait until the player has made a turret of this level.
constexpr int kFirstWaveTurretLevel = 3;
/// From this stage on, any zombie may come.
constexpr int kMixedWavesFrom = 20;
constexpr float kNewestZombieChance = 0.2f;

/// Also true for a player who has scrapped too much ever to make that turret: only the waves can pay for more.
bool IsReadyForFirstWave() {
  const MergeProgress& progress = MergeProgress::Instance();
  if (progress.HighestUpgradeLevel() >= kFirstWaveTurretLevel) return true;
  // Counts a turret in level-1 turrets, doubling with each level: 1, 2 and 4 for levels 1 to 3. An
  // empty slot of level 0 counts nothing.
  const auto worth = [](int level) { return level > 0 ? std::exp2(level - 1) : 0; };
  double owned = std::floor(progress.Gold() / Common::TurretBuyPrice());
  for (const auto& [index, slot] : progress.InventoryData) owned += worth(slot.Level);
  // Level 3 is worth 4. Gold for two turrets plus one of level 2 makes 4, so the waves still wait;
  // gold for one plus that turret makes 3, and they start.
  return owned < worth(kFirstWaveTurretLevel);
}

/// Mostly the second newest zombie, and sometimes the newest.
MergeEnemy& InstantiateWaveEnemy() {
  if (Common::CM_LevelNow() >= kMixedWavesFrom) return MergeEnemyAccess::SpawnRandomEnemy();
  const std::vector<int>& unlocked = *Common::CM_UnlockedNormalIndex;
  const size_t fromLast = engine::Random().Unit() < kNewestZombieChance ? 1 : 2;
  // The list holds numbers from 1 and templates count from 0, hence the -1. With 1, 2, 3 unlocked,
  // the newest gives index 2 and the one before it index 1. With too few unlocked, the first
  // template is used.
  return MergeEnemyAccess::InstantiateEnemy(unlocked.size() < fromLast ? 0 : unlocked[unlocked.size() - fromLast] - 1);
}

}  // namespace

void MergeEnemyManager::Describe(Schema<MergeEnemyManager>& schema) {
  schema.Field("SelectedDirection", &MergeEnemyManager::SelectedDirection)
      .Field("zombieDeadInBossFightVfx", &MergeEnemyManager::zombieDeadInBossFightVfx)
      .Field("stageWonFireworks", &MergeEnemyManager::stageWonFireworks)
      .Field("_killsForBoss", &MergeEnemyManager::_killsForBoss)
      .Field("curveLevel", &MergeEnemyManager::curveLevel)
      .Field("LevelSlipCount", &MergeEnemyManager::LevelSlipCount);
}

// Clears out null references before handing over the list, so callers need not check for them. The
// result is the live list, which a death shortens, so take a copy before harming enemies in a
// loop.
const std::vector<Ref<MergeEnemy>>& MergeEnemyManager::Enemies() {
  std::erase(_enemies, nullptr);
  return _enemies;
}

std::vector<Ref<MergeEnemy>> MergeEnemyManager::getEnemyList(const Vec3& position, float radius) {
  std::vector<Ref<MergeEnemy>> near = instance()->Enemies();
  // An enemy exactly at the radius is left out.
  std::erase_if(near, [&](const auto& enemy) { return glm::distance(enemy->Position(), position) >= radius; });
  return near;
}

std::vector<Ref<MergeEnemy>> MergeEnemyManager::EnemiesNearest(const Vec3& position, bool attackableOnly) {
  std::vector<Ref<MergeEnemy>> found;
  for (const Ref<MergeEnemy>& enemy : Enemies()) {
    if (!attackableOnly || enemy->canBeAttack()) found.push_back(enemy);
  }
  // Enemies at equal distance keep the order in which they were enlisted.
  std::ranges::stable_sort(found, {}, [&](const auto& enemy) { return glm::distance(enemy->Position(), position); });
  return found;
}

// Takes the enemy that has been listed longest and does not ask canBeAttack. The call to Enemies()
// also makes front() sure to be no null left from before.
Ref<MergeEnemy> MergeEnemyManager::FindCanAttakeOne() { return Enemies().empty() ? nullptr : _enemies.front(); }

int MergeEnemyManager::FindCanAttakeCount() {
  return static_cast<int>(std::ranges::count_if(Enemies(), [](const auto& enemy) { return enemy->canBeAttack(); }));
}

float MergeEnemyManager::getGlobalDamage() {
  float life = 0;
  for (const Ref<MergeEnemy>& enemy : Enemies()) life += enemy->GetDamageable().StartingLife();
  // The division by 10 drops the remainder: at level 25 the divisor is 2 + 8 = 10, so enemies with
  // 500 starting life in all give 50. Life already lost makes no difference.
  return life / static_cast<float>(MergeProgress::Instance().Level / 10 + 8);
}

int MergeEnemyManager::waveNow() const { return MergeProgress::Instance().waveNow; }

void MergeEnemyManager::SetWaveNow(int wave) {
  MergeProgress& progress = MergeProgress::Instance();
  // curWave only rises, so it keeps the highest wave reached even when waveNow is set back.
  progress.curWave = std::max(progress.curWave, wave);
  if (std::exchange(progress.waveNow, wave) != wave) progress.IncreaseWave();
}

void MergeEnemyManager::SetCurrentWaveAmount(int amount) {
  _currentWaveAmount = amount;
  if (WaveProses::Instance) WaveProses::Instance->UpdataProses();
}

void MergeEnemyManager::AnnounceWaveSize(int wave, int planned, int amount) {
  // at() throws for a wave outside the table, so the table must already have an entry for it.
  Common::CM_zombies->at(wave) = planned;
  SetCurrentWaveAmount(amount);
}

void MergeEnemyManager::InternalInit() {
  if (!WaveConfig::IsLoaded()) WaveConfig::Instance().read(*this);
  StartRoutine(DelayedStart());
}

Routine MergeEnemyManager::DelayedStart() {
  constexpr float kUnlockHintDelay = 2.5f;
  co_await engine::Seconds(0.3f);
  while (!WaveConfig::IsLoaded()) co_await engine::Seconds(0.1f);
  SetWaveNow(0);
  co_await engine::Until([] { return !CartoonManager::Instance || !CartoonManager::Instance->GetObject().IsActive(); });
  co_await engine::Seconds(1);

  FormBase::ShowForm("TipWave");
  CallAfter(kUnlockHintDelay, [] {
    if (UnlockTip::instance) UnlockTip::instance->SlideOut();
  });
  engine::LogInfo("DelayedStart");
  if (TutorialManager::instance) TutorialManager::instance->CheckGuide();

  co_await engine::Until(IsReadyForFirstWave);
  // The wait above has no time limit, so the phase is checked again in case the waves were started
  // some other way meanwhile.
  if (_phase == Phase::kOpening) SpawnWave();
}

void MergeEnemyManager::SpawnWave() {
  if (waveNow() >= kBossWave) return;
  SetWaveNow(std::max(waveNow(), 0) + 1);
  const bool bossWaitsForPlayer = Common::CM_UseBuilder && !MergeProgress::Instance().isIntoBossFight();
  // In this mode the boss comes only when the player asks for it. Until then the number steps
  // back, and the last ordinary wave is played again and again.
  if (waveNow() == kBossWave && bossWaitsForPlayer) SetWaveNow(kBossWave - 1);

  StopWave();
  _phase = Phase::kFighting;
  // Deaths carry the serial of their own wave, so stragglers from an earlier one no longer count.
  ++_waveSerial;
  _spawnedEnemies = 0;
  _waveRunning = true;
  _spawnRoutine = StartRoutine(SpawnEnemyWithLevelAndWave(waveNow()));

  const std::string level = fmt::format("level_{}", MergeProgress::Instance().Level);
  ApplicationManager::GameEvent("spawn_level", level);
  ApplicationManager::GameEvent("spawn_wave", fmt::format("{}_ware_{}", level, waveNow()));
}

void MergeEnemyManager::reSpawn() {
  if (!IsFighting()) return;
  StopSpawn();
  // SpawnEnemy refuses ordinary zombies while this is set, so it has to be cleared before the new
  // wave. SpawnWave then adds one to the current wave number.
  _isInBossFight = false;
  SpawnWave();
}

void MergeEnemyManager::StopSpawn() {
  StopWave();
  // The boss has a routine of its own, started from the spawn routine, so stopping the wave alone
  // would not stop it.
  _bossRoutine.Stop();
  ClearField();
}

void MergeEnemyManager::StopWave() {
  _spawnRoutine.Stop();
  _waveRunning = false;
}

void MergeEnemyManager::ClearField() {
  // The list is emptied before the first Clear, so anything that call sets off can change _enemies
  // without disturbing this loop.
  for (const Ref<MergeEnemy>& enemy : std::exchange(_enemies, {})) {
    if (enemy) enemy->Clear();
  }
}

Routine MergeEnemyManager::SpawnEnemyWithLevelAndWave(int wave) {
  co_await engine::Seconds(CloudData::Current().spwantime);
  if (wave >= kBossWave) {
    _bossRoutine = StartRoutine(SpawnBoss());
    co_return;
  }
  AnnounceWaveSize(wave, kEnemiesPerWave, kEnemiesPerWave);
  // The counter is a member because SpawnZombieRow takes from it while this routine sleeps. That
  // can bring it below zero, which is why the test is > 0.
  for (spawnEnemyCount = kEnemiesPerWave; spawnEnemyCount > 0; --spawnEnemyCount) {
    co_await engine::Seconds(kSpawnSpacing);
    SpawnEnemy(false);
  }
}

// A forced spawn skips the checks and uses the SelectedPath its caller has set. Otherwise a boss
// fight or a stopped wave refuses the enemy, unless the tutorial has asked for one, and the lane
// is drawn at random.
void MergeEnemyManager::SpawnEnemy(bool force) {
  if (!force) {
    const bool forTutorial = TutorialManager::instance && TutorialManager::instance->isTutorialEnemy;
    if ((_isInBossFight || !_waveRunning) && !forTutorial) return;
    SelectedPath = engine::Random().Range(0, kLanes);
  }
  MergeEnemy& enemy = InstantiateWaveEnemy();
  Enlist(enemy);
  ++_spawnedEnemies;
  // The serial is captured by value as the enemy enters. Whichever wave it belongs to, a dead
  // enemy leaves the list, but only one of the current wave counts towards its end.
  enemy.GetDamageable().Died.Subscribe(this, [this, wave = _waveSerial](Damageable& damageable) {
    std::erase(_enemies, damageable.GetComponent<MergeEnemy>());
    if (wave == _waveSerial) OnWaveEnemyDied();
  });
}

void MergeEnemyManager::Enlist(MergeEnemy& enemy) {
  _enemies.emplace_back(enemy);
  SetEnemyHealthAccordingToWave(enemy, enemy.IsBoss());
  enemy.GetObject().SetParent(GetObject());
  enemy.GetDamageable().Damaged.Subscribe(this, &MergeEnemyManager::OnEnemyDamaged);
}

void MergeEnemyManager::SpawnZombieRow() {
  constexpr int kRowLength = 3;
  constexpr int kSideLanes = kLanes - 1;
  --spawnEnemyCount;
  const int first = engine::Random().Range(0, kSideLanes);
  for (int i = 0; i < kRowLength; ++i) {
    // The three lanes always differ and lane 0 stays free: with first = 3 they are 4, 1 and 2. The
    // whole row costs the wave one enemy of its count.
    SelectedPath = 1 + (first + i) % kSideLanes;
    SpawnEnemy(true);
  }
}

Routine MergeEnemyManager::WaiForEnemyAccess() {
  co_await engine::Until(MergeEnemyAccess::IsInitiated);
  SpawnEnemy(false);
}

void MergeEnemyManager::SetEnemyHealthAccordingToWave(MergeEnemy& enemy, bool boss) const {
  // Each stage is worth kBossWave waves, so stage 2, wave 1 gives 2 * kBossWave - 3. The sum is
  // done in double, so a very high stage cannot overflow an int on the way.
  const int level = engine::ToInt(double{kBossWave} * Common::CM_LevelNow() + waveNow() - 4);
  enemy.GetDamageable().SetMaxLife(Common::GetEnemyLife(level, false, boss));
}

void MergeEnemyManager::OnEnemyDamaged(Damageable& damageable, float amount) {
  EnemyDamaged.RaiseGuarded(*damageable.GetComponent<MergeEnemy>(), amount);
}

void MergeEnemyManager::OnWaveEnemyDied() {
  if (CloudData::Current().isWaveShowAD == 1) Common::InterstitialAdChance(Common::kWaveEnded);
  // The count goes down inside this log call; without the line no wave would ever end.
  engine::LogInfo("剩余人数 {}", --_spawnedEnemies);

  // The wave is over as soon as all that have entered are dead, however many were still to come.
  GameMain& main = *GameMain::instance();
  if (_spawnedEnemies > 0 || !IsFighting() || _isInBossFight || main.fenceState() == GameMain::eFenceState::eBroken) {
    return;
  }
  main.SetFenceState(GameMain::eFenceState::eNormal);
  // Stops the enemies still to come. If three of ten have entered and all three are dead, the
  // other seven stay away.
  StopWave();
  if (killForDianWang == 0) MergeProgress::Save();
  waveSuccess();
}

void MergeEnemyManager::waveSuccess() {
  // The count stays at the largest int instead of wrapping round.
  int& wins = MergeProgress::Instance().tdWinTimes;
  wins = tools::SaturatingAdd(wins, 1);
  // waveNow is still the wave just won, as SpawnWave has not moved it on yet. No tip is shown when
  // the next number is the boss's.
  if (waveNow() + 1 < kBossWave) FormBase::ShowForm("TipWave");
  SpawnWave();
}

std::vector<Ref<MergeTurret>> MergeEnemyManager::getMergeTurretList() {
  std::vector<Ref<MergeTurret>> turrets;
  for (const Ref<MergeTurretBase>& pad : TurretManager::instance()->Turretbases()) {
    // Pads without a turret and turrets that are in a chest are left out.
    if (pad->ActiveTurret && !pad->ActiveTurret->Instance().IsInChest()) turrets.push_back(pad->ActiveTurret);
  }
  return turrets;
}

float MergeEnemyManager::calculateMoney(int level, int totalCount) {
  float total = 0;
  // The price depends on how many were bought before, so each purchase is priced by itself,
  // counting from none. A count of 0 or less costs 0.
  for (int bought = 0; bought < totalCount; ++bought) total += EconomyManager::GetAlteredUnitPrice(level, bought);
  return total;
}

}  // namespace game
