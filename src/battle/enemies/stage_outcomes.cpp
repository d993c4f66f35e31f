/*
 * Brings in the boss and carries a stage through victory or defeat into its next wave. A kill runs
 * from `OnBossDied` through the held loot and its screen to `BossDiedCoroutineStep2`. An escaped
 * boss or a broken fence ends in `Lose`, and once the defeat's screen has closed,
 * `DismissBossStep2` waits and replays an earlier wave. `_phase` tells these states apart and,
 * with the running recovery, decides whether the boss button may act. Much of this happens in
 * timers, so callbacks check again whether their object or state still holds.
 */
#include "battle/enemies/damageable.h"
#include "battle/enemies/enemy_access.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/merge_enemy.h"
#include "battle/turrets/animator_player.h"
#include "battle/turrets/cannon_button.h"
#include "battle/turrets/merge_turret.h"
#include "core/boot/application_manager.h"
#include "core/boot/game_main.h"
#include "core/boot/time_manager.h"
#include "core/data/cloud_data.h"
#include "core/data/common.h"
#include "core/data/csv.h"
#include "core/data/csv_data.h"
#include "core/data/split_cell.h"
#include "core/economy/reward_manager.h"
#include "core/economy/turbo_managers.h"
#include "core/progress/merge_progress.h"
#include "engine/assets/templates.h"
#include "engine/base/random.h"
#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "sdk/haptics.h"
#include "services/audio/sound_player.h"
#include "tools/format/parse.h"
#include "tools/numbers/float_util.h"
#include "ui/forms/form_base.h"
#include "ui/hud/unlock_tip.h"
#include "ui/hud/wave_progress.h"
#include "ui/screens/level_results.h"
#include "ui/screens/loot_box.h"

namespace game {
namespace {

using FenceState = GameMain::eFenceState;

/// From this stage on, any boss may come.
constexpr int kMixedBossesFrom = 21;
/// The bosses' rows in the content guide follow those of the ten zombies.
constexpr int kFirstBossRow = 11;
constexpr float kRewardDelay = 2;
constexpr float kUnlockBannerDelay = 2;
constexpr float kRecoverySeconds = 2;
constexpr float kLongestPoseDelay = 1.3f;

std::string StageName() { return fmt::format("level_{}", Common::CM_LevelNow()); }

/// How many enemies the progress bar counts for the boss wave.
int PlannedBossCount() {
  // A count that cannot be read is logged and taken as 0. The boss comes all the same, since
  // `SpawnBoss` creates one whatever the count.
  const Common::slipdata cell(CSVData::stagedata().getString(Common::CM_LevelNow(), "wave5"), '#');
  const auto count = tools::ParseNumber<int>(cell.value(1));
  if (!count) engine::LogWarning("stagedata.csv: the boss count '{}' is not a number", cell.value(1));
  return count.value_or(0);
}

MergeEnemy& InstantiateStageBoss() {
  if (Common::CM_LevelNow() >= kMixedBossesFrom) return MergeEnemyAccess::SpawnRandomBoss();
  const std::vector<int>& unlocked = *Common::CM_UnlockedBossIndex;
  // The unlocked list holds guide rows, so row 13 gives boss 13 - 11 = 2. With nothing unlocked
  // yet, the first boss comes.
  return MergeEnemyAccess::InstantiateBoss(unlocked.empty() ? 0 : unlocked.back() - kFirstBossRow);
}

void ReportBossesBeaten() {
  constexpr int kMilestoneEvery = 5, kLastMilestone = 30;
  MergeProgress& progress = MergeProgress::Instance();
  const int beaten = progress.passcount = tools::SaturatingAdd(progress.passcount, 1);
  // Only the 5th, 10th and so on up to the 30th win are reported, though every win is counted.
  if (progress.newer() == 0 && beaten > 0 && beaten <= kLastMilestone && beaten % kMilestoneEvery == 0) {
    ApplicationManager::CustomEventEx("fb", fmt::format("mobile_{}level_end", beaten), "none");
  }
}

}  // namespace

Routine MergeEnemyManager::SpawnBoss() {
  constexpr int kBossWeight = 3;
  SelectedPath = 0;
  FormBase::ShowForm("TipBoss");
  co_await engine::Seconds(1);

  StopWave();
  ClearField();
  const int count = PlannedBossCount();
  // The bar gives each boss the weight of three enemies: a planned count of 2 is announced as an
  // amount of 6.
  AnnounceWaveSize(kBossWave, count, kBossWeight * count);
  // The boss steps out only once the warning has crossed the field, so that nothing hides its arrival.
  co_await engine::Until([] { return !FormBase::FindForm("TipBoss"); });

  MergeEnemy& boss = InstantiateStageBoss();
  _isInBossFight = true;
  Enlist(boss);
  BossLevelStateChanged.Raise(true);
  boss.GetDamageable().Died.Subscribe(this, &MergeEnemyManager::OnBossDied);
  // After a revive, the new boss is dealt the damage that `DismissBoss` noted for the one that
  // escaped.
  if (CloudData::Current().keepBossHP && FormLevelFail::isRevive) {
    boss.GetDamageable().justDamage(MergeEnemyAccess::bossTotalDamageGet);
  }
}

void MergeEnemyManager::OnBossDied(Damageable& damageable) {
  _phase = Phase::kWon;
  MergeEnemyAccess::bossTotalDamageGet = 0;
  _bossRoutine.Stop();
  // Reported before `waveLevelUp`, so that the event carries the stage just beaten and not the
  // next one.
  ApplicationManager::GameEvent("level_up", StageName());
  SoundPlayer::Play(SoundType::Boss_siwang, SoundChannel::Boss);
  MergeProgress::Save();
  BossLevelStateChanged.Raise(false);

  // The boss leaves the list first, because `VanishRemainingEnemies` clears whatever is still in
  // it and would cut the boss's own death short.
  std::erase(_enemies, damageable.GetComponent<MergeEnemy>());
  VanishRemainingEnemies();
  MergeProgress::Instance().waveLevelUp();
  // Must follow `waveLevelUp`, because `HoldRewards` reads the row before the current level. After
  // a win on stage 7 the level is 8 and row 7 is used.
  HoldRewards();
  SetWaveNow(0);
  StopWave();

  playTurretWin();
  if (stageWonFireworks) engine::Instantiate(*stageWonFireworks, engine::Camera::Main()->GetObject());
  NoteBossValue(damageable);
  if (zhupaostart::instance) zhupaostart::instance->isYinDaoEnd = true;
  if (WaveProses::Instance) WaveProses::Instance->prosesImage->SetFillAmount(1);
  CallAfter(kRewardDelay, [this] { OpenRewards(); });
}

void MergeEnemyManager::VanishRemainingEnemies() {
  constexpr float kSpacing = 0.1f;
  constexpr float kPuffSeconds = 2;
  float delay = 0;
  // The list is emptied at once, so nobody finds these enemies any more, while they vanish one by
  // one: at 0, 0.1, 0.2 seconds. One may be destroyed before its turn, hence the check in the
  // callback.
  for (const Ref<MergeEnemy>& enemy : std::exchange(_enemies, {})) {
    CallAfter(std::exchange(delay, delay + kSpacing), [this, enemy] {
      if (!enemy) return;
      enemy->Clear();
      engine::Instantiate(*zombieDeadInBossFightVfx, enemy->Position(), engine::kNoRotation).Destroy(kPuffSeconds);
    });
  }
}

void MergeEnemyManager::NoteBossValue(const Damageable& health) {
  // Uses the full life and not what is left, so an escaped boss is worth as much as a killed one.
  _whillGetGold =
      std::nearbyint(health.StartingLife() * static_cast<float>(RewardManager::instance()->GoldPerDamage()));
}

void MergeEnemyManager::HoldRewards() {
  constexpr int kFewestBoxes = 3;
  if (!Common::CM_UseBuilder) return;
  const int row = std::max(1, Common::CM_LevelNow() - 1);
  const int listed = CSVData::stagedata().getInt(row, "reward_count");
  // Without a listed count the number is drawn, and the range grows with the stage: row 9 gives 3
  // to 5 boxes, and from row 15 on it is 3 to 7.
  const int boxes = listed > 0 ? listed : engine::Random().Range(kFewestBoxes, kFewestBoxes + std::min(5, row / 3));
  FormRewards::Hold({.itemcount = boxes,
                     .rwd_item = listed > 0 ? CSVData::stagedata().getString(row, "reward_items") : "",
                     .addADItem = true,
                     .paysBossCoins = true,
                     .rcb = [self = Ref<MergeEnemyManager>(this)] {
                       if (self) self->OnRewardsClosed();
                     }});
}

void MergeEnemyManager::OpenRewards() {
  ReportBossesBeaten();
  if (!Common::CM_UseBuilder) return void(FormBase::ShowForm("LevelComplete"));
  FormRewards::OfferHeld();
}

void MergeEnemyManager::PayBossCoins() {
  constexpr float kCoinsPerTwoStages = 40;
  constexpr int kCoinIcons = 8;
  // The division is between integers, so stages 4 and 5 both pay 80 coins, or 160 with the boost.
  // Stage 1 would come to 0 and is raised to 1.
  const float coins = std::max(1.0f, static_cast<float>(Common::CM_LevelNow() / 2) * kCoinsPerTwoStages);
  Common::ChangeCoin(coins * (CoinTurboManager::instance()->IsDoubled ? 2.0f : 1.0f), true, kCoinIcons);
}

void MergeEnemyManager::OnRewardsClosed() {
  BossDiedCoroutineStep2();
  MergeProgress::Instance().curWave = 1;
  Common::InterstitialAdChance(Common::kStageEnded);
}

void MergeEnemyManager::BossDiedCoroutineStep2() {
  const CSV& guide = Common::contentGuide();
  for (int row = 1; row <= guide.count(); ++row) {
    const int type = guide.getInt(row, "type");
    // The level has already gone up with the win, so these rows are what the new stage opens. Maps
    // get no banner here.
    if (guide.getInt(row, "open_level") != Common::CM_LevelNow() || type == Common::kGuideMap) continue;
    if (UnlockTip::instance) UnlockTip::instance->type = type;
    CallAfter(kUnlockBannerDelay, [] { FormBase::ShowForm("FormUnlockNew"); });
  }
  stopTurretWin();
  Common::UnlockMapByLevel();
  _isInBossFight = false;
  FormBase::ShowForm("TipWave");
  SpawnWave();
  TimeManager::instance->SlowMoAndBack();
}

void MergeEnemyManager::DismissBoss(MergeEnemy& boss) {
  const Damageable& health = boss.GetDamageable();
  ApplicationManager::GameEvent("level_fail", StageName());
  BossLevelStateChanged.Raise(false);
  MergeEnemyAccess::bossType = boss.Level();
  // Must be read before `Lose` clears the field. A boss with 300 of 1000 life left gives 700,
  // which `SpawnBoss` can deal to its successor.
  MergeEnemyAccess::bossTotalDamageGet = health.StartingLife() - health.CurrentLife;
  NoteBossValue(health);
  Lose(1);
}

void MergeEnemyManager::NormalFail() {
  // A fence that breaks after the stage is already won or lost must not start a second defeat;
  // then only the fence's state is set.
  if (IsFighting() || _phase == Phase::kOpening) {
    Lose(1.5f);
    sdk::Haptic();
  }
  GameMain::instance()->SetFenceState(Common::CM_UseBuilder ? FenceState::eNormal : FenceState::eWin);
}

void MergeEnemyManager::Lose(float secondsToBanner) {
  constexpr float kSecondsToReviveOffer = 2;
  _phase = Phase::kLost;
  spawnEnemyCount = 0;
  StopSpawn();
  playTurretFail();
  CallAfter(Common::CM_UseBuilder ? secondsToBanner : kSecondsToReviveOffer,
            [] { FormBase::ShowForm(Common::CM_UseBuilder ? "FaildUI" : "LevelFail"); });
}

void MergeEnemyManager::DismissBossStep2() {
  // A second call during the wait is ignored, as it would start another replay and step the waves
  // back twice.
  if (!_recovery.IsRunning()) _recovery = StartRoutine(DismissBossCrotineSetp2());
}

// Does the clean-up that the stopped routine would have done at its end, but starts no wave: that
// is left to the caller. The phase must be fighting again, or `reSpawn` would take the defeat as
// still playing out.
void MergeEnemyManager::CallOffRecovery() {
  if (!_recovery.IsRunning()) return;
  _recovery.Stop();
  _isInBossFight = false;
  stopTurretFaild();
  _phase = Phase::kFighting;
}

// Losing wave 5 sets the counter to 3, and `SpawnWave` moves it on to 4. Losing wave 1 stops at 0,
// so wave 1 is played again.
Routine MergeEnemyManager::DismissBossCrotineSetp2() {
  _phase = Phase::kLost;
  StopSpawn();
  co_await engine::Seconds(kRecoverySeconds);

  // Two back and one on: the wave before the lost one. A revive has set the counter itself.
  if (!FormLevelFail::isRevive) SetWaveNow(std::max(0, waveNow() - 2));
  _isInBossFight = false;
  if (Common::CM_UseBuilder) FormBase::ShowForm("TipWave");
  SpawnWave();
  stopTurretFaild();
}

Routine MergeEnemyManager::DelayShowGradePopup() {
  co_await engine::NextFrame();
  AskForRating();
}

void MergeEnemyManager::playTurretWin() {
  SoundPlayer::Play(SoundType::Jijiahuanhu, SoundChannel::Jijia);
  PlayPose(&AnimatorPlayer::PlayWin);
}

void MergeEnemyManager::playTurretFail() {
  SoundPlayer::Play(SoundType::Jijiashibai, SoundChannel::Jijia);
  PlayPose(&AnimatorPlayer::PlayFail);
}

void MergeEnemyManager::PlayPose(void (AnimatorPlayer::*pose)()) {
  state = kPosing;
  for (const Ref<MergeTurret>& turret : getMergeTurretList()) {
    // Random delays keep the turrets from moving in step. The state is checked when the timer
    // fires, so `stopTurretWin` also calls off poses that have not begun, and a turret may be gone
    // by then.
    CallAfter(engine::Random().Range(0.0f, kLongestPoseDelay), [this, player = turret->Player(), pose] {
      if (player && state == kPosing) (player.Get()->*pose)();
    });
  }
}

void MergeEnemyManager::stopTurretWin() {
  state = kNotPosing;
  for (const Ref<MergeTurret>& turret : getMergeTurretList()) turret->stopAnim();
}

void IntoBossBtn::Describe(Schema<IntoBossBtn>& schema) {
  schema.Field("showBossBtn", &IntoBossBtn::showBossBtn).Handler("OnClickBtn", &IntoBossBtn::OnClickBtn);
}

void IntoBossBtn::OnCreate() {
  instance = this;
  showBossBtn->SetActive(!MergeProgress::Instance().isIntoBossFight());
}

void IntoBossBtn::OnClickBtn() {
  MergeEnemyManager& waves = *MergeEnemyManager::instance();
  if (!waves.TakesBossButton()) return;
  // A defeat's replay, still to come, would take the waves back from the boss.
  waves.CallOffRecovery();
  MergeProgress::Instance().SetIsIntoBossFight(true);
  // `reSpawn` starts the wave after this one, so 4 leads to the boss wave. The progress flag is
  // set beforehand, because the fourth wave repeats without it.
  waves.SetWaveNow(MergeEnemyManager::kBossWave - 1);
  waves.reSpawn();
  showBossBtn->SetActive(false);
  _heldBack = false;
}

void IntoBossBtn::Offer() {
  if (instance) instance->showBossBtn->SetActive(true);
}

// Puts away a visible button while a tap cannot work and remembers that in `_heldBack`. Only a
// button put away here comes back, so one hidden by a tap stays hidden until `Offer` shows it
// again.
void IntoBossBtn::OnLateFrame() {
  const bool works = MergeEnemyManager::instance()->TakesBossButton();
  // Waves that run into the boss by themselves need no button.
  if (_heldBack && MergeProgress::Instance().isIntoBossFight()) _heldBack = false;
  if (!works && showBossBtn->IsActiveSelf()) {
    showBossBtn->SetActive(false);
    _heldBack = true;
  } else if (works && std::exchange(_heldBack, false)) {
    showBossBtn->SetActive(true);
  }
}

}  // namespace game
