/*
 * Plays whole stages in the running game and checks the order of the waves, the way into the boss,
 * and what a defeat, a FIGHT! tap or a map switch changes. The tests steer the outcome through the
 * board: SetBoard(0) brings a defeat about and SetBoard(9) lets the waves be won again. Progress
 * is followed by polling game state with a time limit, while the wave order is read back from the
 * analytics events. A won boss leads into TakeTheLoot, which has to finish before the next stage
 * can be checked.
 */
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
  // The search result is tested before IsBoss is called on it, because between waves there may be
  // no enemy to find.
  static bool BossIsOut() { return Waves().FindCanAttakeOne() && Waves().FindCanAttakeOne()->IsBoss(); }

  /// Runs until the condition holds, and gives the waves that started meanwhile.
  std::vector<int> WavesUntil(const std::function<bool()>& condition) {
    // Drops the calls recorded so far, so that waves started before this point do not show up in
    // the result.
    ForgetCalls();
    // EXPECT and not ASSERT: a fatal assertion needs a function that returns void. After a timeout
    // the waves seen so far are still returned, which makes the mismatch readable.
    EXPECT_TRUE(WaitUntil(condition, 240));
    std::vector<int> waves;
    for (const engine::Value& event : CallsTo("firebase", "LogEvent")) {
      // The wave number is the last character of "Type", so a text ending in 5 gives 5. This holds
      // for single digits; a wave 10 would be read as 0.
      if (event.AsList()[0] == "game_spawn_wave") waves.push_back(event.AsList()[1]["Type"].AsString().back() - '0');
    }
    return waves;
  }
  // A failed ASSERT in here leaves this helper but not the calling test, which runs on to its own
  // checks.
  void TakeTheLoot() {
    ASSERT_TRUE(WaitUntil([] { return drive::FindButton("FormRewards.OnBoxClick").has_value(); }));
    // Taps until the close button appears, and gives up after 20 rounds so that a stuck screen
    // cannot hang the test. The box is looked up afresh in each round because it may be missing
    // for a while between taps.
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
  // Read after the waves have paid, so that the difference of 40 below does not include their
  // coins.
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

/// Whether the waves run into the boss by themselves, as they do until a boss has won; if not, FIGHT! calls it.
class StageWithBossFlag : public Stage, public testing::WithParamInterface<bool> {};

TEST_P(StageWithBossFlag, ABrokenFenceIsOneDefeatFallsBackAWaveAndLeavesTheWayToTheBossAsItWas) {
  const bool intoBoss = GetParam();
  // The preference has to be in place before the game starts. The other case writes nothing and so
  // also covers the default.
  if (!intoBoss) SeedPref("isIntoBossFight", 0);
  StartWith({9, 9, 9, 9, 9, 9}, 9);
  ASSERT_TRUE(WaitUntil([] { return Waves().waveNow() == 3; }, 120));
  EXPECT_EQ(FightButton(), !intoBoss);
  SetBoard(0);
  ASSERT_TRUE(WaitUntil([] { return !Waves().IsFighting(); }, 60));
  const float gold = MergeProgress::Instance().Gold();
  // Gold was noted just before this, so the equality checked further down shows that enemies
  // killed after the defeat add nothing.
  for (const auto& enemy : engine::FindComponents<MergeEnemy>()) enemy->GetDamageable().justDamage(1e9f);

  ASSERT_TRUE(WaitUntil([] { return IsOpen("FaildUI"); }));
  EXPECT_TRUE(drive::Enemies().empty()) << "no more are sent";
  EXPECT_FALSE(FightButton()) << "put away while the defeat plays out";
  EXPECT_EQ(MergeProgress::Instance().Gold(), gold) << "cleared enemies pay nothing";
  SetBoard(9);
  const int wins = MergeProgress::Instance().tdWinTimes;
  // The defeat in wave 3 falls back to wave 2. Wins in 2, 3 and 4 make up the three counted, and
  // the fourth entry is the wave that starts next: 5 if the flag is set, otherwise 4 again.
  EXPECT_THAT(WavesUntil([&] { return MergeProgress::Instance().tdWinTimes == wins + 3; }),
              ElementsAre(2, 3, 4, intoBoss ? 5 : 4));
  EXPECT_EQ(MergeProgress::Instance().isIntoBossFight(), intoBoss);
  EXPECT_EQ(FightButton(), !intoBoss);
}

INSTANTIATE_TEST_SUITE_P(Flag, StageWithBossFlag, testing::Bool(),
                         [](const auto& info) { return info.param ? "IntoTheBoss" : "BossOnCall"; });

TEST_F(Stage, AfterALostBossFightTheReplayedFourthWaveRepeatsUntilThePlayerCallsTheBoss) {
  StartWith({9, 9, 9, 9, 9, 9}, 9);
  ASSERT_TRUE(WaitUntil([] { return Waves().waveNow() == 5; }, 120));
  SetBoard(0);
  ASSERT_TRUE(WaitUntil([] { return IsOpen("FaildUI"); }, 90));
  EXPECT_FALSE(FightButton()) << "not while the defeat is shown";
  ASSERT_TRUE(WaitUntil([] { return !IsOpen("FaildUI"); }, 10));
  EXPECT_TRUE(FightButton()) << "back as the fail screen closes";
  // Losing to the boss clears the flag, unlike a defeat in an earlier wave, which leaves it as it
  // was.
  EXPECT_FALSE(MergeProgress::Instance().isIntoBossFight());
  EXPECT_EQ(MergeProgress::Instance().failCount, 0) << "only the screen of the mode without the builder counts";

  SetBoard(9);
  const int wins = MergeProgress::Instance().tdWinTimes;
  // Two wins give three entries: the replayed wave 4, its first repeat, and the repeat that starts
  // after the second win.
  EXPECT_THAT(WavesUntil([&] { return MergeProgress::Instance().tdWinTimes == wins + 2; }), ElementsAre(4, 4, 4));
  EXPECT_TRUE(FightButton());
  game->TapButton("IntoBossBtn.OnClickBtn");
  EXPECT_FALSE(FightButton());
  TakeTheLoot();
  EXPECT_EQ(MergeProgress::Instance().getVirtual60Level(), 2);
}

TEST_F(Stage, FightTappedWhileTheFieldRecoversBringsTheBossBackInsteadOfTheFourthWave) {
  StartWith({9, 9, 9, 9, 9, 9}, 9);
  ASSERT_TRUE(WaitUntil([] { return Waves().waveNow() == 5; }, 120));
  SetBoard(0);
  ASSERT_TRUE(WaitUntil([] { return IsOpen("FaildUI"); }, 90));
  ASSERT_TRUE(WaitUntil([] { return !IsOpen("FaildUI"); }, 10));
  game->Wait(1);
  ASSERT_FALSE(Waves().IsFighting()) << "still within the recovery";
  game->TapButton("IntoBossBtn.OnClickBtn");
  EXPECT_FALSE(FightButton());
  // The tap takes effect at once: flag and wave number have changed before any boss is on the
  // field.
  EXPECT_TRUE(MergeProgress::Instance().isIntoBossFight());
  EXPECT_EQ(Waves().waveNow(), 5);

  ASSERT_TRUE(WaitUntil(BossIsOut, 10));
  // Leaves time for a replay that was still pending to start, which would change the wave number
  // or open the wave banner.
  game->Wait(3);
  EXPECT_TRUE(BossIsOut()) << "the replay of wave 4 was called off";
  EXPECT_EQ(Waves().waveNow(), 5);
  EXPECT_FALSE(IsOpen("TipWave"));
  SetBoard(9);
  TakeTheLoot();
  EXPECT_EQ(MergeProgress::Instance().getVirtual60Level(), 2);
}

TEST_F(Stage, AMapSwitchRestartsTheWaveItWasInAndOnlyThat) {
  StartWith({9, 9, 9, 9, 9, 9}, 9);
  ASSERT_TRUE(WaitUntil(BossIsOut, 120));
  LevelSwitch::instance->switchLevel(2, true);
  game->Step();
  EXPECT_TRUE(drive::Enemies().empty());
  ASSERT_TRUE(WaitUntil(BossIsOut));

  // The second switch falls between the end of the boss fight and the loot. With no fight running
  // it must not restart the wave, so after the loot the count stands at 1.
  ASSERT_TRUE(WaitUntil([] { return !Waves().IsFighting(); }));
  LevelSwitch::instance->switchLevel(1, true);
  TakeTheLoot();
  game->Wait(1);
  EXPECT_EQ(Waves().waveNow(), 1);
}

}  // namespace
}  // namespace play
