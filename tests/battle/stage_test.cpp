#include "battle/board/slot_containers.h"
#include "battle/enemies/damageable.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/merge_enemy.h"
#include "core/boot/level_switch.h"
#include "core/progress/merge_progress.h"
#include "tests/battle/battle_test.h"

namespace play {
namespace {

using namespace game;
using testing::ElementsAre;

class Stage : public BattleTest {
 protected:
  static MergeEnemyManager& Waves() { return *MergeEnemyManager::instance(); }
  static void SetBoard(int level) {
    for (const auto& slot : MergeTurretContainerManager::instance()->Buttons()) slot->Fill(level);
  }
  static bool FightButton() { return drive::FindButton("IntoBossBtn.OnClickBtn").has_value(); }
  static bool BossIsOut() { return Waves().FindCanAttakeOne() && Waves().FindCanAttakeOne()->IsBoss(); }

  /// Runs until the condition holds, and gives the waves that started meanwhile.
  std::vector<int> WavesUntil(const std::function<bool()>& condition) {
    ForgetCalls();
    EXPECT_TRUE(WaitUntil(condition, 240));
    std::vector<int> waves;
    for (const engine::Value& event : CallsTo("firebase", "LogEvent")) {
      if (event.AsList()[0] == "game_spawn_wave") waves.push_back(event.AsList()[1]["Type"].AsString().back() - '0');
    }
    return waves;
  }
  void TakeTheLoot() {
    ASSERT_TRUE(WaitUntil([] { return drive::FindButton("FormRewards.OnBoxClick").has_value(); }));
    for (int tap = 0; tap < 20 && !drive::FindButton("FormRewards.OnClose"); ++tap) {
      if (const auto box = drive::FindButton("FormRewards.OnBoxClick")) game->Tap(box->point);
      game->Wait(1);
    }
    game->TapButton("FormRewards.OnClose");
  }
};

TEST_F(Stage, FourWavesAndABossLeadThroughTheLootIntoTheNextStage) {
  SeedProgress(R"({"_Gold": 0})");
  StartWith({9, 9, 9, 9, 9, 9}, 9);
  EXPECT_THAT(WavesUntil([] { return IsOpen("FormRewards"); }), ElementsAre(1, 2, 3, 4, 5));
  const float beforeLoot = MergeProgress::Instance().Gold();
  TakeTheLoot();
  game->Wait(4);
  EXPECT_EQ(MergeProgress::Instance().Gold() - beforeLoot, 40);
  EXPECT_EQ(Waves().waveNow(), 1);
  EXPECT_EQ(Time::Scale(), 1);

  Kill();
  Start();
  EXPECT_EQ(MergeProgress::Instance().getVirtual60Level(), 2) << "the victory was saved";
}

TEST_F(Stage, ABrokenFenceIsOneDefeatAndFallsBackAWave) {
  SeedPref("isIntoBossFight", 0);
  StartWith({9, 9, 9, 9, 9, 9}, 9);
  ASSERT_TRUE(WaitUntil([] { return Waves().waveNow() == 3; }, 120));
  EXPECT_TRUE(FightButton());
  SetBoard(0);
  ASSERT_TRUE(WaitUntil([] { return !Waves().IsFighting(); }, 60));
  const float gold = MergeProgress::Instance().Gold();
  for (const auto& enemy : engine::FindComponents<MergeEnemy>()) enemy->GetDamageable().justDamage(1e9f);

  ASSERT_TRUE(WaitUntil([] { return IsOpen("FaildUI"); }));
  EXPECT_TRUE(drive::Enemies().empty()) << "no more are sent";
  EXPECT_FALSE(FightButton()) << "put away while the defeat plays out";
  EXPECT_THAT(WavesUntil([] { return !drive::Enemies().empty(); }), ElementsAre(2));
  EXPECT_EQ(MergeProgress::Instance().Gold(), gold) << "cleared enemies pay nothing";
  EXPECT_TRUE(FightButton());
  EXPECT_FALSE(MergeProgress::Instance().isIntoBossFight());
}

TEST_F(Stage, AnEscapedBossLeavesWaveFourRepeatingUntilThePlayerAsksAgain) {
  StartWith({9, 9, 9, 9, 9, 9}, 9);
  ASSERT_TRUE(WaitUntil([] { return Waves().waveNow() == 5; }, 120));
  SetBoard(0);
  ASSERT_TRUE(WaitUntil([] { return IsOpen("FaildUI"); }, 90));
  EXPECT_FALSE(FightButton()) << "not while the defeat is shown";
  SetBoard(9);
  const int wins = MergeProgress::Instance().tdWinTimes;
  ASSERT_TRUE(WaitUntil([] { return !IsOpen("FaildUI") && Waves().waveNow() == 4; }, 30));
  EXPECT_FALSE(drive::FindButton("IntoBossBtn.OnClickBtn")) << "not before the replayed wave is won";

  ASSERT_TRUE(WaitUntil([] { return drive::FindButton("IntoBossBtn.OnClickBtn").has_value(); }, 90));
  EXPECT_EQ(MergeProgress::Instance().tdWinTimes, wins + 1);
  EXPECT_EQ(Waves().waveNow(), 4) << "wave four again, while the boss waits";
  EXPECT_FALSE(MergeProgress::Instance().isIntoBossFight());
  game->TapButton("IntoBossBtn.OnClickBtn");
  EXPECT_EQ(MergeProgress::Instance().failCount, 1);
  TakeTheLoot();
  EXPECT_EQ(MergeProgress::Instance().getVirtual60Level(), 2);
  EXPECT_EQ(MergeProgress::Instance().failCount, 0) << "a won boss ends the run of defeats";
}

TEST_F(Stage, AMapSwitchRestartsTheWaveItWasInAndOnlyThat) {
  StartWith({9, 9, 9, 9, 9, 9}, 9);
  ASSERT_TRUE(WaitUntil(BossIsOut, 120));
  LevelSwitch::instance->switchLevel(2, true);
  game->Step();
  EXPECT_TRUE(drive::Enemies().empty());
  ASSERT_TRUE(WaitUntil(BossIsOut));

  ASSERT_TRUE(WaitUntil([] { return !Waves().IsFighting(); }));
  LevelSwitch::instance->switchLevel(1, true);
  TakeTheLoot();
  game->Wait(1);
  EXPECT_EQ(Waves().waveNow(), 1);
}

}  // namespace
}  // namespace play
