/*
 * Lets an autoplayer play the real game and holds the results to balance targets: how fast stages
 * pass, how often waves and bosses are lost, and how much skills, the cannon, builder levels and
 * merging help. The long runs are parameterised by seed and read their figures from a journal that
 * is fed after each frame. The other tests seed a certain state or work directly on the game's
 * tables and formulas.
 */
#include <ranges>

#include "autoplay/journal.h"
#include "core/data/common.h"
#include "core/data/csv_data.h"
#include "core/economy/material.h"
#include "core/progress/merge_progress.h"
#include "tests/play/long_play_test.h"

namespace play {
namespace {

using autoplay::Autoplayer;
using autoplay::StageRecord;

class ProgressionTest : public LongPlayTest, public testing::WithParamInterface<int> {};

TEST_P(ProgressionTest, ANewPlayerMeetsTheTargets) {
  const int lastStage = Share(10, 31);
  options.seed = GetParam();
  Start();
  autoplay::Journal journal;
  // The journal learns of the game only through this hook, so it is set after Start has made the
  // game and before the autoplayer runs.
  game->afterEachFrame = [&] { journal.Watch(); };
  const bool arrived = Autoplayer(*game, options.seed).PlayUntil([&] { return Stage() >= lastStage; }, 5 * kHour);
  SCOPED_TRACE(journal.Table());
  ASSERT_TRUE(arrived);
  EXPECT_EQ(drive::Progress()["rvcount"].AsInt() + drive::Progress()["ispaid"].AsInt(), 0);

  // The run begins at the first stage, so index 0 is stage 1 and index 9 is stage 10.
  const std::vector<StageRecord>& stages = journal.Stages();
  const auto losses = [](const StageRecord& stage) { return stage.wavesLost + stage.bossesLost; };
  EXPECT_LE(stages[0].seconds, 4 * kMinute);
  EXPECT_EQ(losses(stages[0]), 0);
  EXPECT_GE(stages[9].startedAt, 15 * kMinute);
  EXPECT_LE(stages[9].startedAt, 40 * kMinute);
  // The gap is checked before the stage's own novelty is counted. With the last one in stage 2,
  // stage 5 still passes (5 - 2 = 3), but stage 6 fails if nothing new came in between, even if it
  // brings something itself.
  int lastNovelty = 0;
  for (const StageRecord& stage : stages) {
    EXPECT_LE(stage.seconds, 20 * kMinute) << "stage " << stage.stage;
    EXPECT_LE(stage.stage - lastNovelty, 3) << "stage " << stage.stage;
    if (!stage.firsts.empty()) lastNovelty = stage.stage;
  }
  // The short run ends at stage 10 and has no record at index 29.
  if (lastStage < 30) return;
  EXPECT_GE(stages[29].startedAt, 1.5 * kHour);
  EXPECT_LE(stages[29].startedAt, 4 * kHour);
  // The number of losses serves as the condition, so any stage with at least one counts; three
  // such stages are the least, or the game is too easy.
  EXPECT_GE(std::ranges::count_if(stages, losses), 3);
}

// The end of the range is left out, so a share of 5 gives the seeds 1 to 5.
INSTANTIATE_TEST_SUITE_P(Seeds, ProgressionTest, testing::Range(1, 1 + Share(1, 5)));

class PlainPlayerTest : public LongPlayTest, public testing::WithParamInterface<int> {
 protected:
  // Stops once the stage is past lastStage or the hour is over, whichever comes first. Which of
  // the two it was is not reported, so callers have to tell from the records, and the last record
  // may be of a stage still unfinished.
  std::vector<StageRecord> PlayAnHour(autoplay::Habits::Retry retry, int lastStage) {
    options.seed = GetParam();
    Start();
    autoplay::Journal journal;
    game->afterEachFrame = [&] { journal.Watch(); };
    Autoplayer(*game, options.seed, autoplay::Habits::Plain(retry))
        .PlayUntil([&] { return Stage() > lastStage; }, kHour);
    return journal.Stages();
  }
};

TEST_P(PlainPlayerTest, OneWhoWaitsAMinuteAfterADefeatReachesStageTenWithinTheHour) {
  constexpr int kLastStage = 10;
  const std::vector<StageRecord> stages = PlayAnHour(autoplay::Habits::Retry::AfterAMinute, kLastStage);
  // More than ten records means that stage 11 was reached, so the first ten are complete and the
  // index below is valid.
  ASSERT_GT(stages.size(), size_t{kLastStage});
  EXPECT_LE(stages[kLastStage - 1].startedAt, kHour);
  for (const StageRecord& stage : stages | std::views::take(kLastStage)) {
    EXPECT_LE(stage.wavesLost + stage.bossesLost, 8) << "stage " << stage.stage;
  }
}

TEST_P(PlainPlayerTest, OneWhoFightsTheBossAtOnceIsOfferedItAgainAfterEveryDefeat) {
  // Such a player never plays another wave once a boss has beaten it, so its board stops growing there: what it can
  // count on is that FIGHT! is back as each fail screen closes, so that it can call the boss again some three times a
  // minute.
  constexpr int kFirstWall = 3;
  constexpr double kFightsAMinute = 2;
  const std::vector<StageRecord> stages = PlayAnHour(autoplay::Habits::Retry::AtOnce, 10);
  const StageRecord& last = stages.back();
  EXPECT_GE(last.stage, kFirstWall);
  // Counts to the end of the hour, which is right for a player still stuck there. Arriving at
  // minute 40 leaves 20 minutes and asks for at least 2 * (20 - 1) = 38 defeats, with one minute
  // forgiven.
  const double minutesThere = (kHour - last.startedAt) / kMinute;
  if (last.bossesLost > 0) {
    EXPECT_GE(last.bossesLost, kFightsAMinute * (minutesThere - 1)) << "stage " << last.stage;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlainPlayerTest, testing::Range(1, 1 + Share(1, 5)));

class BalanceTest : public LongPlayTest {
 protected:
  /// The share of its life that a boss loses to one robot before it breaks through.
  double BossDamage(int level, int stage, int skill, autoplay::Habits habits) {
    SeedEra(Era::Middle);
    // Doubled braces come out as single ones. The level is used three times: as the highest level,
    // as the key of the skill entry and as the level of the only robot.
    SeedProgress(fmt::format(R"({{"WaveLevel": {1}, "_HighestUpgradeLevel": {0}, "_item": [], "_builderLevel": 1,
        "level_Skill_Maps": [{{"{0}": {2}}}], "InventoryData": {{"0": {{"Level": {0}, "IsAvailable": true}}}}}})",
                             level, stage, skill));
    SeedPref("isIntoBossFight", 0);
    Start();
    game->Wait(11);
    double damage = 0;
    // Overwritten in every frame that shows a boss, so what remains is the state when it was last
    // seen: 300 of 400 life left gives 0.25.
    game->afterEachFrame = [&] {
      for (const drive::EnemyState& enemy : drive::Enemies()) {
        if (enemy.boss) damage = 1 - enemy.life / enemy.maxLife;
      }
    };
    // With no purchases or rewards, the seeded robot remains the whole force. The habits are a
    // copy, so the caller's are untouched.
    habits.buys = habits.takesRewards = false;
    EXPECT_TRUE(Autoplayer(*game, 1, habits).PlayUntil([] { return IsOpen("FaildUI"); }, kMinute));
    // The frame hook refers to the local damage, so the game has to go before this call returns.
    game.reset();
    return damage;
  }
};

TEST_F(BalanceTest, SkillsAndTheCannonHelpAgainstABossButTheRobotsDoMost) {
  constexpr int kSkills = 5;
  for (const auto& [level, stage] : {std::pair(5, 5), std::pair(35, 290)}) {
    SCOPED_TRACE(stage);
    const double plain = BossDamage(level, stage, 0, {.casts = false, .firesCannon = false});
    const double cannon = BossDamage(level, stage, 0, {.casts = false});
    // Skills are averaged over five runs with the cannon off, and the cannon is measured without
    // casting, so each is compared alone with the plain robot. If that one does 0.30, each must
    // land between 0.33 and 0.54.
    double skills = 0;
    for (int skill = 0; skill < kSkills; ++skill) {
      skills += BossDamage(level, stage, skill, {.firesCannon = false}) / kSkills;
    }
    fmt::print("stage {}: skills x{:.2f}, cannon x{:.2f}\n", stage, skills / plain, cannon / plain);
    for (const double helped : {skills, cannon}) {
      EXPECT_GT(helped, 1.1 * plain);
      EXPECT_LT(helped, 1.8 * plain);
    }
  }
}

TEST_F(BalanceTest, TheWheelLeadsToTheLastRobot) {
  SeedEra(Era::Late);
  Start();
  // Compares the level of each slot with 45; a single match ends the run.
  const auto hasLast = [] { return std::ranges::count(drive::Slots(), 45, &drive::SlotState::level) > 0; };
  EXPECT_TRUE(Autoplayer(*game, 1, {.buys = false}).PlayUntil(hasLast, 30 * kMinute));
  fmt::print("level 45 after {} gems\n", 400 - drive::Progress()["Gems"].AsInt());
}

// Blueprints from the wheel and the tasks are luck. The fixed boxes alone must bring each builder level before the
// bosses outgrow the one before, or an unlucky player fights the same boss for half an hour.
TEST_F(BalanceTest, TheStageBoxesAloneBringTheBuilderInTimeForTheBosses) {
  // Pairs of a stage and the least builder level to have on entering it.
  constexpr std::array<std::pair<int, int>, 5> kBuilderByStage = {{{4, 2}, {8, 3}, {11, 4}, {14, 5}, {17, 6}}};
  Start();
  game::MergeProgress& progress = game::MergeProgress::Instance();
  // Adding the negative of the stock empties it, so that only the boxes can pay for levels.
  progress.AddItem(game::Material::kBuilder, -progress.item()[game::Material::kBuilder]);
  ASSERT_EQ(progress.builderLevel(), 1);
  std::map<int, int> builderAt;
  for (int stage = 1; stage <= kBuilderByStage.back().first; ++stage) {
    // Noted before the stage's own box is opened, because that reward can help only from the next
    // stage on.
    builderAt[stage] = progress.builderLevel();
    // The text splits at '|' into items and each item at '#' into a material and an amount:
    // "3#2|7#1" would be two of material 3 and one of material 7.
    const game::Common::slipdata box(game::CSVData::stagedata().getString(stage, "reward_items"), '|');
    for (int i = 0; i < box.count(); ++i) {
      const game::Common::slipdata item(box.value(i), '#');
      if (item.Integer(0) == game::Material::kBuilder) progress.AddItem(game::Material::kBuilder, item.Integer(1));
    }
    while (game::Material(game::Material::kBuilder).canLevelup) game::Common::UpgradeBuilder(game::Material::kBuilder);
  }
  for (const auto& [stage, builder] : kBuilderByStage) EXPECT_GE(builderAt[stage], builder) << "stage " << stage;
}

TEST_F(BalanceTest, EveryMergeOutshootsItsTwoRobots) {
  Start();
  const auto damage = [](int level) { return static_cast<float>(level) * game::Common::CAL_LEVEL_GAIN(level); };
  // Stops one short of the highest level, which has nothing to merge into. Two robots of one level
  // become a single one of the next, so anything up to twice the damage would make merging a loss
  // or a waste.
  for (int level = 1; level < game::Common::kMaxTurretLevel; ++level) {
    EXPECT_GT(damage(level + 1), 2 * damage(level)) << level;
  }
}

}  // namespace
}  // namespace play
