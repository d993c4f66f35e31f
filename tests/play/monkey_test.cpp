/*
 * Plays at random on saves of each era and checks after every deed that no error was logged, then
 * after each round that coins and gems have not gone negative. Rounds alternate between ending the
 * game abruptly and letting the autoplayer show that waves still follow each other. The smaller
 * tests below drive the same fixture into particular corners: a poor start, odd guide counts and a
 * scene that ends early.
 */
#include "autoplay/monkey.h"

#include "core/data/common.h"
#include "tests/play/long_play_test.h"
#include "ui/screens/store_popup.h"

namespace play {
namespace {

class MonkeyTest : public LongPlayTest, public testing::WithParamInterface<std::tuple<Era, int>> {};

TEST_P(MonkeyTest, BreaksNothingAndTheWavesGoOnAfterwards) {
  constexpr int kRounds = 4, kDeedsPerRound = 500;
  options.seed = std::get<int>(GetParam());
  SeedEra(std::get<Era>(GetParam()));
  Start();
  for (int round = 0; round < kRounds; ++round) {
    // Each round gets a seed of its own: seed 2 uses 8 to 11, and seed 3 goes on from 12, so no
    // two runs repeat a sequence within one era.
    autoplay::Monkey monkey(*game, options.seed * kRounds + round);
    for (int deed = 0; deed < kDeedsPerRound; ++deed) {
      monkey.Act();
      ASSERT_THAT(log.TakeErrors(), testing::IsEmpty()) << "round " << round << ", deed " << deed;
    }
    const engine::Value progress = drive::Progress();
    EXPECT_GE(progress["_Gold"].AsDouble(), 0);
    EXPECT_GE(progress["Gems"].AsInt(), 0);
    // Round 0 quits and round 2 kills; rounds 1 and 3 leave whatever is open and play on in the
    // same game.
    if (round % 2 == 0) {
      // In the middle of whatever is going on.
      round == 0 ? Quit() : Kill();
      Start();
    } else {
      monkey.Leave();
      ASSERT_TRUE(WavesGoOn()) << "round " << round;
    }
  }
}

using DeadEndTest = LongPlayTest;

TEST_F(DeadEndTest, ANewPlayerWhoScrappedTheFirstRobotsStillGetsToTheBoss) {
  SeedProgress(R"({"_Gold": 0, "_HighestUpgradeLevel": 2, "InventoryData": {"0": {"Level": 2, "IsAvailable": true}}})");
  Start();
  EXPECT_TRUE(autoplay::Autoplayer(*game, 1).PlayUntil([] { return Stage() == 2; }, 20 * kMinute));
}

TEST_F(DeadEndTest, ALessonWithANegativeCountIsTaughtOnce) {
  SeedEra(Era::Middle);
  // Replaces the whole beginnerGuideDic of the middle save; its other members stay.
  SeedProgress(R"({"beginnerGuideDic": {"7": -1000000, "8": -1000000}})");
  Start();
  EXPECT_TRUE(WavesGoOn());
}

using SceneEndTest = LongPlayTest;

TEST_F(SceneEndTest, CoinsInFlightDoNotTroubleTheOpenStore) {
  SeedEra(Era::Middle);
  StartPlaying();
  game::StorePopup::instance()->openViaNormal(2);
  game->Wait(1);
  game::Common::ChangeCoin(100, true);
  game->Step(5);
  Kill();
}

std::string RunName(const testing::TestParamInfo<MonkeyTest::ParamType>& run) {
  constexpr std::array kEras = {"New", "Middle", "Late"};
  return kEras[size_t(std::get<Era>(run.param))] + std::to_string(std::get<int>(run.param));
}

// With Share at 1 this gives one run per era, seed 0; a soak gives seeds 0 to 99 for each.
INSTANTIATE_TEST_SUITE_P(Saves, MonkeyTest,
                         testing::Combine(testing::Values(Era::New, Era::Middle, Era::Late),
                                          testing::Range(0, Share(1, 100))),
                         RunName);

}  // namespace
}  // namespace play
