/*
 * Checks the money side of the game: number texts, prices, rewards, boosts, gifts, upgrades,
 * experience and the time scale. A small set of managers is spawned from text, and the tests call
 * them or the static helpers directly. Most results depend on the shared MergeProgress, so a test
 * sets stage, levels or items there first and then reads the effect. Component state such as the
 * boost badge needs a Step to catch up, while the stored values change at once.
 */
#include "app/components.h"
#include "core/boot/time_manager.h"
#include "core/data/cloud_data.h"
#include "core/data/common.h"
#include "core/economy/economy_manager.h"
#include "core/economy/economy_utils.h"
#include "core/economy/experience.h"
#include "core/economy/item_card.h"
#include "core/economy/popup_manager.h"
#include "core/economy/reward_manager.h"
#include "core/economy/treasure_chest_control.h"
#include "core/economy/turbo_managers.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/button.h"
#include "engine/canvas/text.h"
#include "support/engine_test.h"

namespace game {
namespace {

using testing::ElementsAre;

/// The managers alone, on values of the test's own.
class EconomyTest : public support::EngineTest {
 protected:
  // Registration comes first, since the text below names components by type. Badge is the child
  // that the boost manager shows and hides, and the dot refers to the spawned object itself.
  EconomyTest() {
    app::RegisterAllComponents();
    Spawn(R"(
EconomyData: {_playerLevels: [{Slots: 6}, {Slots: 7, StarsRequirement: 20}]}
EconomyManager: {_metaData: .}
FunctionConsle: {fire: {normalParam: 100}}
RewardManager:
CoinTurboManager: {_timeLeftBg: Badge}
TreasureChestControl:
TimeManager:
children: [{name: Badge}])");
  }

  // Member initialisers run before the constructor body, so the progress exists by the time the
  // managers are spawned.
  MergeProgress& progress = MergeProgress::Instance();
};

TEST_F(EconomyTest, MoneyTexts) {
  // Fractions round up: 0.2 gives 1, and 1250 becomes 1.25K and then 1.3K. The unit is chosen
  // before rounding, so 999960 reads 1000K and not 1M. Beyond the last unit the text stays at
  // 999S+, with infinity shown apart.
  const std::pair<float, const char*> cases[] = {{0, "0"},       {0.2f, "1"},      {999.2f, "1000"}, {1000, "1K"},
                                                 {1550, "1.6K"}, {1250, "1.3K"},   {2.5e6f, "2.5M"}, {999'960, "1000K"},
                                                 {1e27f, "1S"},  {1e30f, "999S+"}, {INFINITY, "∞"}};
  for (const auto& [amount, text] : cases) EXPECT_EQ(EconomyUtils::BigNumberToString(amount), text);
  EXPECT_EQ(EconomyUtils::WithGroupSeparators(-1234567), "-1,234,567");
}

TEST_F(EconomyTest, PricesRewardsAndBossLifeFollowTheStage) {
  struct Row {
    int stage;
    float price, zombie, boss, bossLife;
  };
  for (const Row& row :
       {Row{1, 5, 1, 1, 63}, {2, 5, 2, 5, 84}, {4, 8, 4, 10, 126}, {7, 12, 6, 15, 126}, {12, 32, 12, 30, 126}}) {
    progress.SetWaveLevel(row.stage);
    // A negative count asks for the price of that many: at stage 4 the price is 8, so -3 gives 24.
    EXPECT_EQ(Common::getDynamicPrice(-3), 3 * row.price);
    EXPECT_EQ(RewardManager::calRewardCoin(false), row.zombie);
    EXPECT_EQ(RewardManager::calRewardCoin(true), row.boss);
    EXPECT_EQ(Common::GetEnemyLife(1, false, true), row.bossLife);
  }
  EXPECT_NEAR(Common::GetEnemyLife(41, true, true), 2 * (std::pow(41, 2.3192) + 20), 0.01);
  EXPECT_TRUE(std::isfinite(Common::GetEnemyLife(5'000'000, false, true)));
  EXPECT_EQ(Common::GET_OFFLINE_EARNING_COIN(500), 288);
  // The loop has left the stage at 12, so its price of 32 is the base here. The arguments 1 and 3
  // multiply it by 1.14 three times, about 47.4; 2 and 2 multiply it by 1.175 twice, about 44.2.
  EXPECT_EQ(EconomyManager::GetAlteredUnitPrice(1, 2), 32);
  EXPECT_EQ(EconomyManager::GetAlteredUnitPrice(1, 3), 32 * 1.14f * 1.14f * 1.14f);
  EXPECT_EQ(EconomyManager::GetAlteredUnitPrice(2, 2), 32 * 1.175f * 1.175f);
  // The spawned metadata lists two levels, yet asking for level 5 still gives a requirement.
  EXPECT_EQ(EconomyManager::instance()->Metadata().GetLevelData(5).StarsRequirement, 170);
}

TEST_F(EconomyTest, AKillPaysOnceAndDoubleUnderTheBoost) {
  CoinTurboManager::instance()->AddUnit();
  Step();
  Object& zombie = Object::Create("Zombie");
  RewardManager::instance()->PayForKill(zombie, false);
  RewardManager::instance()->PayForKill(zombie, false);
  // The player starts with 25 coins. A stage 1 zombie pays 1, doubled to 2 by the boost, which
  // makes 27; the second call for the same object adds nothing.
  EXPECT_EQ(progress.Gold(), 27);
}

TEST_F(EconomyTest, BoostUnitsAddUpAtOnceAndTheBadgeGoesWithTheBoost) {
  const auto boost = CoinTurboManager::instance();
  progress.Gems = 11;
  for (int i = 0; i < 3; ++i) boost->OnGemClicked();
  Common::AddBuffTime(Common::kCoinBoost, 1);
  // Three clicks cost 8 of the 11 gems, so at an equal price not each of them was paid for. Units
  // and remaining time are right before any Step.
  EXPECT_EQ(progress.Gems, 3);
  EXPECT_EQ(Common::CM_CoinX2HoldTime(), 601);
  EXPECT_EQ(boost->GetCurrentUnits(), 3);
  Step();
  EXPECT_TRUE(boost->IsDoubled && boost->GetObject().Child(0).IsActive());
  // Jumps by exactly the time left, so the boost must be over at zero. The Step after it lets the
  // manager put the badge away.
  Time::JumpWallClock(601);
  Step();
  EXPECT_FALSE(boost->IsDoubled || boost->GetObject().Child(0).IsActive());
  EXPECT_EQ(Common::CM_CoinX2Unit(), 0);
}

TEST_F(EconomyTest, ASpendNeedsTheWholePrice) {
  // With 25 coins in hand, a price of 25.5 is refused whole and takes nothing; otherwise the spend
  // of 25 on the next line would fail.
  EXPECT_EQ(Common::ChangeCoin(-25.5f, false), "COIN IS NO ENOUGH!");
  EXPECT_EQ(Common::ChangeCoin(-25, false), "FINE");
  EXPECT_EQ(Common::ChangeGems(-1, false), "GEM IS NO ENOUGH!");
  EXPECT_EQ(progress.Gold(), 0);
  EXPECT_EQ(progress.Gems, 0);
}

TEST_F(EconomyTest, GiftLevelsCountDownFromTheHighestTurretOrTheBuilder) {
  progress.SetBuilderLevel(5);
  progress.SetHighestUpgradeLevel(10);
  // A positive code is the level itself. With the highest turret at 10, -2 gives 8, and -20 would
  // fall below 1 and is held there. Codes past -100 count from the builder: -101 gives 5 - 1 = 4.
  for (const int code : {7, -2, -20, -101}) Common::AddMechaByLevel(code, 1);
  Common::AddNormalChest(2);
  EXPECT_THAT(TreasureChestControl::instance->mechaGift, ElementsAre(7, 8, 1, 4));
  EXPECT_THAT(TreasureChestControl::instance->hightChestCount, ElementsAre(4, 4));
}

TEST_F(EconomyTest, UpgradesTakeTheirCostOnlyWhenTheyHappen) {
  struct Row {
    int id, level, owned, levelAfter, ownedAfter;
  };
  // A builder at level 5 needs 7 items: 6 change nothing, 7 are used up. At level 33 even 99 items
  // stay untouched, as do the 3 of item 2 at level 7. Items 4 and 8 start from the default level
  // 1, which no line here sets.
  for (const Row& row : {Row{1, 5, 6, 5, 6},
                         {1, 5, 7, 6, 0},
                         {1, 33, 99, 33, 99},
                         {2, 6, 4, 7, 1},
                         {2, 7, 3, 7, 3},
                         {4, 1, 3, 2, 0},
                         {8, 1, 4, 2, 0}}) {
    if (row.id == Material::kBuilder) progress.SetBuilderLevel(row.level);
    if (row.id == Material::kSpace) progress.SetSpaceLevel(row.level);
    // Adds the difference, so the count is exact whatever the row before left over: from 6 to 7 it
    // adds 1.
    progress.AddItem(row.id, row.owned - progress.item()[row.id]);
    Common::UpgradeBuilder(row.id);
    EXPECT_EQ(Material(row.id).level, row.levelAfter) << row.id;
    EXPECT_EQ(progress.item()[row.id], row.ownedAfter) << row.id;
  }
  // Items 4 and 8 have each raised a skill to 2, and these are found in slots 0 and 2.
  EXPECT_EQ(progress.skillLevel()[0] + progress.skillLevel()[2], 4);
  // No line sets this directly: it followed the builder up to 33.
  EXPECT_EQ(progress.HighestUpgradeLevel(), 33);
}

TEST_F(EconomyTest, ACardShowsTheWayToItsUpgrade) {
  Object& card = Spawn(R"(
CItem: {_itemid: 4, progressRate: Rate, levelupDesc: Gain, levelupButton: .}
Button:
children: [{name: Rate, Text: }, {name: Gain, Text: }])");
  const auto text = [&](const char* name) { return card.Find(name)->GetComponent<engine::Text>()->GetText(); };
  progress.AddItem(4, 2);
  Step();
  // Item 4 costs 3 at level 1, so two of them are not enough and the button stays locked.
  EXPECT_EQ(text("Rate"), "2/3");
  EXPECT_THAT(text("Gain"), testing::EndsWith(" +454"));
  EXPECT_FALSE(card.GetComponent<engine::Button>()->IsInteractable());
  progress.SetSpaceLevel(Common::CM_MaxSpaceLevel);
  // Changing the item redraws the card at once, so no Step is needed before the text is read.
  card.GetComponent<CItem>()->SetItemid(Material::kSpace);
  EXPECT_EQ(text("Rate"), "MAX");
}

TEST_F(EconomyTest, FeaturesOpenByStageAndWave) {
  CloudData::Current().AirGiftForceLevel = 3;
  progress.SetWaveLevel(2);
  EXPECT_TRUE(PopupManager::checkFireX2Reset());
  EXPECT_FALSE(PopupManager::checkCoinX2Reset() || Common::checkFunctionOpen(Common::kAirGift));
  progress.waveNow = 2;
  EXPECT_TRUE(PopupManager::checkCoinX2Reset());
  // Moves from stage 2 to 3, which meets the AirGiftForceLevel of 3 set above. Putting curWave
  // back to 0 closes the feature again although the stage is still 3.
  progress.waveLevelUp();
  EXPECT_TRUE(Common::checkFunctionOpen(Common::kAirGift));
  progress.curWave = 0;
  EXPECT_FALSE(Common::checkFunctionOpen(Common::kAirGift));
}

TEST_F(EconomyTest, EstimatesMergeEveryPair) {
  std::vector<int> merges;
  // The four 1s become two 2s and then one 3, and the callback hears each resulting level. The two
  // 31s stay apart although they are a pair. The result comes in ascending order.
  EXPECT_THAT(RewardManager::calFinalLevels({1, 31, 1, 1, 1, 31}, [&](int level) { merges.push_back(level); }),
              ElementsAre(3, 31, 31));
  EXPECT_THAT(merges, ElementsAre(2, 2, 3));
  progress.SetBuilderLevel(3);
  EXPECT_EQ(RewardManager::calNeedCountToLevel(0, 7), 8);
  EXPECT_EQ(RewardManager::instance()->GetCoinReward(2.5f), 20);
}

TEST_F(EconomyTest, ExperienceStopsAtTheRequirementOnlyWhenLevellingIsManual) {
  XpEntity& manual = Make<XpEntity>();
  XpEntity& automatic = *Spawn("XpEntity: {_needsManualLevelUp: false}").GetComponent<XpEntity>();
  manual.AddXp(300);
  automatic.AddXp(300);
  // The manual entity stays at level 1 with its XP held at the requirement of 115. The automatic
  // one spends 115 and then 132 of its 300, which leaves 53 at level 3.
  EXPECT_EQ(std::pair(manual.CurrentLevel(), manual.CurrentXp()), std::pair(1, 115));
  EXPECT_EQ(std::pair(automatic.CurrentLevel(), automatic.CurrentXp()), std::pair(3, 53));
}

TEST_F(EconomyTest, APauseCutsSlowMotionShortAndTimeEasesBack) {
  const auto time = TimeManager::instance;
  time->SlowMoAndBack();
  Wait(0.4);
  EXPECT_LT(Time::Scale(), 0.5);
  time->SetPause(true);
  // A slow motion asked for during a pause must not lift the scale from 0.
  time->SlowMoAndBack();
  Wait(1);
  EXPECT_EQ(Time::Scale(), 0);
  time->SetPause(false);
  Wait(1);
  // After the pause the scale climbs from 0 to 1 in about two seconds, so one second in it is
  // halfway. The cut slow motion does not resume.
  EXPECT_NEAR(Time::Scale(), 0.5, 0.02);
  Wait(1.1);
  EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(EconomyTest, EasingBackGivesWayToAnotherHold) {
  TimeManager::instance->SetPause(true);
  TimeManager::instance->SetPause(false);
  Wait(1);
  // Another holder stops time halfway through the easing. The easing has to give up here, or it
  // would overwrite the 0 on a later frame.
  Time::SetScale(0);
  Wait(2);
  EXPECT_EQ(Time::Scale(), 0);
}

}  // namespace
}  // namespace game
