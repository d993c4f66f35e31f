/*
 * Cuts the game short around a paid spin, and checks that the price stays paid and the prize
 * arrives once. The SpinPrize key in the stored preferences marks the debt: it is present while a
 * prize is owed and gone once the prize is handed over or refused. Where the prize must be certain
 * the spin table is rigged first; then the game is killed or restarted and its balances are
 * compared with earlier ones. The same is done for rewards still flying to their counters, turrets
 * without a free pad and unopened loot boxes.
 */
#include <numeric>

#include "battle/board/board_slot.h"
#include "battle/board/slot_containers.h"
#include "battle/enemies/enemy_manager.h"
#include "core/data/csv_data.h"
#include "core/economy/treasure_chest_control.h"
#include "engine/base/files.h"
#include "engine/store/key_value_store.h"
#include "tests/ui/offers_test.h"
#include "ui/screens/spin_wheel.h"

namespace game {
namespace {

struct Prize {
  // Names the test case, and is also compared with "gems" in the test body. Renaming that entry
  // would make the test expect no gems where 7 arrive.
  std::string name;
  /// The sector's value in the spin table.
  std::string value;
  /// Whether the prize has reached the player, from what they had after paying for the spin.
  std::function<bool(const MergeProgress& before)> arrived;
};

MergeProgress& Now() { return MergeProgress::Instance(); }

// The default argument is evaluated at each call, so it counts in the live progress. Pass a copy
// to count in an earlier state.
int TurretsOfLevel(int level, const MergeProgress& progress = Now()) {
  int count = 0;
  for (const auto& [slot, data] : progress.InventoryData) count += data.Level == level;
  return count;
}

/// Only the first sector can win, and it holds this prize.
void Rig(const std::string& value) {
  // The table is handed out as const, so the cast is what lets a test edit the shared data. Sector
  // 0 is row 1, hence the shift by one.
  CSV& table = const_cast<CSV&>(CSVData::spindata());
  for (int sector = 0; sector < FormSpin::kSectors; ++sector) {
    table.setString(sector + 1, "weight", sector == 0 ? "1" : "0");
  }
  table.setString(1, "value", value);
}

class SpinKillTest : public OffersTest, public testing::WithParamInterface<Prize> {};

TEST_P(SpinKillTest, AKillInMidSpinLosesNeitherThePrizeNorThePrice) {
  constexpr double kIntoTheSpin = 1.5;
  Begin();
  Rig(GetParam().value);
  Tap("SpinCell");
  Tap("GemButton", kIntoTheSpin);
  // Without a wheel still turning, the kill would test nothing.
  ASSERT_TRUE(FormBase::FindForm("FormDraw")->GetComponent<FormSpin>()->drawing());
  // A copy, taken after the price has been paid. The gems expected later are therefore this
  // balance plus the prize, with no price to subtract.
  const MergeProgress before = Progress();
  Kill();

  StartPlaying();
  MergeEnemyManager::instance()->StopSpawn();
  game->Wait(kSettle);
  EXPECT_EQ(Progress().Gems, before.Gems + (GetParam().name == "gems" ? 7 : 0)) << "the spin stays paid for";
  EXPECT_TRUE(GetParam().arrived(before));

  // Once handed over it is owed no more, and the next save point keeps it.
  for (const std::string& form : drive::Forms()) FormBase::CloseForm(form);
  game->Wait(kSettle);
  const MergeProgress paid = Progress();
  Restart();
  game->Wait(kSettle);
  EXPECT_EQ(Progress().Gems, paid.Gems);
  EXPECT_EQ(Progress().Gold(), paid.Gold());
  EXPECT_EQ(TurretsOfLevel(4), TurretsOfLevel(4, paid));
  EXPECT_FALSE(IsOpen("FormRewards"));
}

// The gems entry accepts anything because the test body checks the gem balance for every entry.
// The boost grants 90 and more than 80 must be left, which allows for time that runs off before
// the check.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfPrize, SpinKillTest,
    testing::Values(
        Prize{"coins", "0|250|0|0", [](const MergeProgress& before) { return Now().Gold() == before.Gold() + 250; }},
        Prize{"gems", "1|7|0|0", [](const MergeProgress&) { return true; }},
        Prize{"turrets", "2|4|2|0", [](const MergeProgress&) { return TurretsOfLevel(4) == 2; }},
        Prize{"lootBoxes", "3|2|0|0", [](const MergeProgress&) { return bool(FormBase::FindForm("FormRewards")); }},
        Prize{"boostTime", "4|2|90|0",
              [](const MergeProgress& before) { return Now().AutoMergeTime > before.AutoMergeTime + 80; }}),
    [](const auto& test) { return test.param.name; });

/// Runs frames until the condition holds, for at most that many seconds.
bool StepUntil(drive::Driver& game, const std::function<bool()>& condition, double seconds = 10) {
  // The condition is tested before each frame, so one that already holds costs no frames. It is
  // evaluated again for the result, which lets the last frame count, so it must have no side
  // effects.
  for (int frame = 0; frame < seconds * drive::Driver::kFramesPerSecond && !condition(); ++frame) game.Step();
  return condition();
}

/// Spins the rigged wheel with that button, and stops as it lands.
void SpinWith(drive::Driver& game, const std::string& button) {
  const auto owed = [] { return engine::Prefs().HasKey("SpinPrize"); };
  game.TapButton("SpinCell");
  game.Wait(1);
  game.TapButton(button);
  // The key has to be seen before its absence means anything: without this wait, the next one
  // would succeed before the spin had begun. A failed ASSERT leaves only this helper, and the
  // calling test goes on.
  ASSERT_TRUE(StepUntil(game, owed));
  ASSERT_TRUE(StepUntil(game, [&] { return !owed(); }));
}

/// A reward that flies to its counter, and what it leaves in the balance once paid for and landed.
struct Flight {
  std::string name;
  std::function<void(drive::Driver&)> setOff;
  // Both amounts are changes from the balance before the reward is set off, with the price already
  // taken away.
  float gold;
  int gems;
};

class InFlightTest : public OffersTest, public testing::WithParamInterface<Flight> {};

TEST_P(InFlightTest, ASaveWhileTheIconsFlyHoldsWhatTheyCarryAndTheLandingPaysItOnce) {
  Begin();
  // Worked out before setOff runs, because that is where the price is paid.
  const float gold = Progress().Gold() + GetParam().gold;
  const int gems = Progress().Gems + GetParam().gems;
  // Ten icons share the coins out, to a float's rounding.
  const auto landed = [&] { return std::abs(Progress().Gold() - gold) < 0.01f && Progress().Gems == gems; };
  GetParam().setOff(*game);
  game->Step(2);
  // Shows that the save below really falls in mid-flight; a reward that had already landed would
  // make the rest pass without testing it.
  ASSERT_FALSE(landed()) << "still on the way";
  Progress().IncreaseWave();

  EXPECT_TRUE(WaitUntil(landed, 5)) << "as in a game that goes on";
  // A second payment would need time to arrive, so the balance is checked again after another
  // second.
  game->Wait(1);
  EXPECT_TRUE(landed()) << "and paid once";
  Kill();
  StartPlaying();
  MergeEnemyManager::instance()->StopSpawn();
  game->Wait(kSettle);
  EXPECT_NEAR(Progress().Gold(), gold, 0.01f);
  EXPECT_EQ(Progress().Gems, gems);
}

// A gem spin wins 4 for a price of 3 and leaves 1 more; the video spin costs no gems. The offline
// sum runs in whole numbers from left to right: 240 * 7 is 1680, divided by 10 is 168, times 3 is
// 504 gold, for 5 gems.
INSTANTIATE_TEST_SUITE_P(EachPaidReward, InFlightTest,
                         testing::Values(Flight{"gemSpin",
                                                [](drive::Driver& game) {
                                                  Rig("1|4|0|0");
                                                  SpinWith(game, "GemButton");
                                                },
                                                0, 4 - 3},
                                         Flight{"videoSpin",
                                                [](drive::Driver& game) {
                                                  Rig("0|250|0|0");
                                                  SpinWith(game, "VideoButton");
                                                },
                                                250, 0},
                                         Flight{"offlineTimesThree",
                                                [](drive::Driver& game) {
                                                  // Moves the log-out back by a day, so that the
                                                  // offline form has an absence to pay for.
                                                  MergeProgress::Instance().LogOutTime = Time::LocalNow().AddDays(-1);
                                                  game.OpenForm("FormOffline");
                                                  game.Wait(1);
                                                  game.TapButton("GemButton");
                                                },
                                                240 * 7 / 10 * 3, -5}),
                         [](const auto& test) { return test.param.name; });

class CutShortTest : public OffersTest {
 protected:
  /// Pays gems for a spin that can only win `prize`, and kills the game while the wheel turns.
  void KillInMidSpin(const std::string& prize, const std::string& progress = "{}") {
    Begin(progress);
    Rig(prize);
    Tap("SpinCell");
    Tap("GemButton", 1.5);
    // A failure here returns from this helper only, so the test that called it still runs its own
    // checks.
    ASSERT_TRUE(FormBase::FindForm("FormDraw")->GetComponent<FormSpin>()->drawing());
    Kill();
    StartPlaying();
    MergeEnemyManager::instance()->StopSpawn();
    game->Wait(kSettle);
  }

  // The levels of turrets won but not yet placed, one entry per turret. It goes through the
  // current instance at each call, so ask again after a restart and don't keep the reference.
  static std::deque<int>& Waiting() { return TreasureChestControl::instance->mechaGift; }
  static int Materials() {
    const std::vector<int>& counts = Progress().item().stored;
    return std::accumulate(counts.begin(), counts.end(), 0);
  }
};

// Six pads, all taken by turrets that do not merge.
constexpr const char* kFullBoard = R"({"_HighestUpgradeLevel": 6, "InventoryData": {
    "0": {"Level": 1, "IsAvailable": true}, "1": {"Level": 2, "IsAvailable": true},
    "2": {"Level": 3, "IsAvailable": true}, "3": {"Level": 5, "IsAvailable": true},
    "4": {"Level": 6, "IsAvailable": true}, "5": {"Level": 7, "IsAvailable": true}}})";

// The board holds levels 1, 2, 3, 5, 6 and 7. No two are alike, and with level 4 missing, each
// turret counted at that level must have come from the prize.
TEST_F(CutShortTest, TurretsWonWithAFullBoardWaitThroughRestartsAndLandOnce) {
  KillInMidSpin("2|4|2|0", kFullBoard);
  EXPECT_THAT(Waiting(), testing::ElementsAre(4, 4));
  EXPECT_EQ(TurretsOfLevel(4), 0);

  Restart();
  EXPECT_THAT(Waiting(), testing::ElementsAre(4, 4)) << "kept, and not paid once more";
  // Two pads are freed for the two waiting turrets, so both can land and the queue must end empty.
  for (const int slot : {0, 1}) MergeTurretContainerManager::instance()->Buttons()[slot]->Empty();
  game->Wait(kSettle);
  EXPECT_EQ(TurretsOfLevel(4), 2);
  EXPECT_THAT(Waiting(), testing::IsEmpty());

  Restart();
  EXPECT_EQ(TurretsOfLevel(4), 2);
  EXPECT_THAT(Waiting(), testing::IsEmpty());
}

TEST_F(CutShortTest, LootBoxesWonComeBackUntilOpenedAndThenNoMore) {
  KillInMidSpin("3|2|0|0");
  ASSERT_TRUE(IsOpen("FormRewards"));
  Tap("FormRewards.OnBoxClick");
  const int afterOne = Materials();
  EXPECT_GT(afterOne, 0);

  Restart();
  // Checked before the remaining box is opened, so that materials lost or paid twice by the
  // restart can't be hidden by what that box adds.
  EXPECT_EQ(Materials(), afterOne);
  EXPECT_EQ(OpenBoxes(), 1) << "the one box left closed";
  const int afterBoth = Materials();
  EXPECT_GT(afterBoth, afterOne);

  Restart();
  EXPECT_FALSE(IsOpen("FormRewards"));
  EXPECT_EQ(Materials(), afterBoth);
}

TEST_F(CutShortTest, AnOwedPrizeIsPaidOnceAndOnlyWhenTheWheelCanGiveIt) {
  Begin();
  Rig("1|4|0|0");
  Restart();
  MergeEnemyManager::instance()->StopSpawn();
  const MergeProgress before = Progress();
  // The kill comes first, so that no running game can write over the seeded key. Whether the prize
  // is paid or refused, the key must be gone once the game has settled.
  const auto owes = [&](const std::string& prize) {
    Kill();
    SeedPref("SpinPrize", prize);
    StartPlaying();
    MergeEnemyManager::instance()->StopSpawn();
    game->Wait(kSettle);
    EXPECT_FALSE(engine::Prefs().HasKey("SpinPrize"));
  };

  // Tries all the numbers up to 20, as copies of texts from earlier rounds may already hold the
  // lower ones.
  const auto keptCopy = [](const std::string& text) {
    for (int copy = 1; copy <= 20; ++copy) {
      if (engine::Prefs().GetString(fmt::format("SpinPrize.corrupt-{}", copy)) == text) return true;
    }
    return false;
  };
  // The texts fail in different ways. 2147483647 is the largest 32-bit int, so adding it to any
  // positive balance would overflow, and 3.4e38 is close to the largest float. "1|4|0" is one
  // field short of the prize accepted below, while "3|1|0|0" has all four fields and is still
  // refused.
  for (const char* damaged : {"2|45|100000|0", "2|46|1|0", "1|2147483647|0|0", "0|3.4e38|0|0", "4|2|1000000000|0",
                              "3|1|0|0", "1|4|0", "all the gems"}) {
    // Names the text in the failures raised inside the lambda too, which would otherwise look
    // alike in all rounds.
    SCOPED_TRACE(damaged);
    owes(damaged);
    EXPECT_EQ(Progress().Gems, before.Gems);
    EXPECT_EQ(Progress().Gold(), before.Gold());
    EXPECT_EQ(Progress().AutoMergeTime, before.AutoMergeTime);
    EXPECT_THAT(Waiting(), testing::IsEmpty());
    EXPECT_FALSE(IsOpen("FormRewards"));
    EXPECT_THAT(log.TakeWarnings(), testing::Contains(testing::HasSubstr(damaged)));
    // Under a number, as every unreadable stored text is.
    EXPECT_TRUE(keptCopy(damaged));
  }

  // The same value that was rigged into the first sector, so this debt is honoured. It also shows
  // that the refusals before it did not stop later payments.
  owes("1|4|0|0");
  EXPECT_EQ(Progress().Gems, before.Gems + 4);
  Restart();
  EXPECT_EQ(Progress().Gems, before.Gems + 4) << "and no more";
}

TEST_F(CutShortTest, AnOwedPrizeIsPaidOnceWhenAnEarlierCopyOfTheSaveIsPutOverItInPlay) {
  Begin();
  Rig("1|4|0|0");
  Restart();
  const int gems = Progress().Gems;
  Kill();
  SeedPref("SpinPrize", "1|4|0|0");
  const std::string save = folder / "prefs.db";
  // Read after the seeding and before the game starts, so these bytes hold the debt together with
  // the balance from before it was paid.
  const std::string owing = engine::ReadFile(save).value();
  StartPlaying();
  MergeEnemyManager::instance()->StopSpawn();
  game->Wait(kSettle);
  ASSERT_EQ(Progress().Gems, gems + 4);
  // A save point, and then the copy that still owes the prize written over the save, in place.
  game->SetPaused(true);
  game->SetPaused(false);
  // Written while the game is still running, so the restart meets a file that differs from what
  // the game last saved. Paying the old debt on top of the current balance would give 8 more gems
  // instead of 4.
  engine::WriteFile(save, owing);
  Restart();
  EXPECT_EQ(Progress().Gems, gems + 4) << "the prize was paid again";
  EXPECT_FALSE(engine::Prefs().HasKey("SpinPrize"));
  log.TakeWarnings();
}

TEST_F(CutShortTest, TheDevelopersWipeForgetsAPrizeOwed) {
  OverrideSettings({{"developerKeys", true}});
  Begin();
  Rig("1|4|0|0");
  Tap("SpinCell");
  Tap("GemButton", 1.5);
  // Makes sure there is a debt to forget, since the check after the wipe would also pass if none
  // had been stored.
  ASSERT_TRUE(engine::Prefs().HasKey("SpinPrize"));
  game->PressKey("Delete");
  game->Wait(1);
  EXPECT_FALSE(engine::Prefs().HasKey("SpinPrize"));
  Kill();
  StartPlaying();
  game->Wait(kSettle);
  // Zero rules out both the 4 gems of the prize and any balance held before the wipe.
  EXPECT_EQ(Progress().Gems, 0);
}

}  // namespace
}  // namespace game
