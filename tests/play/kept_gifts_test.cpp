#include "battle/board/board_slot.h"
#include "battle/board/slot_containers.h"
#include "core/boot/level_switch.h"
#include "core/economy/treasure_chest_control.h"
#include "engine/canvas/scroll_view.h"
#include "engine/store/key_value_store.h"
#include "tests/ui/offers_test.h"
#include "ui/screens/loot_box.h"
#include "ui/screens/shop_form.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Six pads, the last one free; none of the turrets merge with another.
constexpr const char* kOnePadFree = R"({"_HighestUpgradeLevel": 10, "InventoryData": {
    "0": {"Level": 1, "IsAvailable": true}, "1": {"Level": 2, "IsAvailable": true},
    "2": {"Level": 3, "IsAvailable": true}, "3": {"Level": 5, "IsAvailable": true},
    "4": {"Level": 6, "IsAvailable": true}}})";

/// Gifts and loot boxes that a quit or a kill interrupts.
class KeptGiftsTest : public OffersTest {
 protected:
  void Again(bool killed) {
    if (killed) {
      Kill();
      StartPlaying();
    } else {
      Restart();
    }
    MergeEnemyManager::instance()->StopSpawn();
    game->Wait(kSettle);
  }

  /// Calls the stage 7 boss against robots far above it.
  void FightTheBoss() {
    SeedPref("isIntoBossFight", 0);
    Begin(R"({"_HighestUpgradeLevel": 20, "InventoryData": {"0": {"Level": 20, "IsAvailable": true},
        "1": {"Level": 20, "IsAvailable": true}, "2": {"Level": 20, "IsAvailable": true}}})");
    Tap("IntoBossBtn.OnClickBtn", 0);
  }

  static std::deque<int>& Waiting() { return TreasureChestControl::instance->mechaGift; }
  static Ref<MergeTurretButtonUi> Pad(int index) { return MergeTurretContainerManager::instance()->Buttons()[index]; }
  static int TurretsOfLevel(int level) { return Progress().getTurretCountByLevel(level); }
};

TEST_F(KeptGiftsTest, ATurretBoughtForAVideoWhileTheBoardFilledUpWaitsThroughAQuit) {
  constexpr int kVideoLevel = 7;
  Begin(kOnePadFree);
  StorePopup::instance()->type = StorePopup::TapType::MECHA;
  StorePopup::instance()->OpenViaButton(StorePopup::kShopButton);
  game->Wait(1);
  const Ref<Object> rows = FormBase::FindForm("FormShop")->FindDescendant("Items");
  Object& row = rows->Child(kVideoLevel - 1);
  rows->GetComponentInParent<engine::ScrollView>()->ScrollTo(row);
  game->Step();
  game->Tap(Vec2(row.Find("Buy")->Position()));
  game->Wait(1);
  Pad(5)->Fill(4);  // while the video plays
  game->Wait(4);
  ASSERT_THAT(Waiting(), ElementsAre(kVideoLevel));

  Again(false);
  EXPECT_THAT(Waiting(), ElementsAre(kVideoLevel));
  EXPECT_EQ(TurretsOfLevel(kVideoLevel), 0);
  Pad(2)->Empty();
  game->Wait(1);
  EXPECT_EQ(TurretsOfLevel(kVideoLevel), 1);

  Again(false);
  EXPECT_EQ(TurretsOfLevel(kVideoLevel), 1);
  EXPECT_THAT(Waiting(), IsEmpty());
}

TEST_F(KeptGiftsTest, EachSaveHoldsAGiftEitherOnThePadOrInTheQueueAndAKillGoesBackToIt) {
  Begin(kOnePadFree);
  Pad(5)->Fill(4);
  Common::AddMechaByLevel(8, 1);
  Progress().IncreaseWave();

  // Landed after the save: the kill takes the pad back, and the gift waits again.
  Pad(2)->Empty();
  game->Wait(1);
  ASSERT_EQ(TurretsOfLevel(8), 1);
  Again(true);
  EXPECT_EQ(TurretsOfLevel(8), 0);
  EXPECT_EQ(TurretsOfLevel(3), 1);
  EXPECT_THAT(Waiting(), ElementsAre(8));

  // Landed before the save: it is on the pad and nowhere else.
  Pad(2)->Empty();
  game->Wait(1);
  Progress().IncreaseWave();
  Again(true);
  EXPECT_EQ(TurretsOfLevel(8), 1);
  EXPECT_THAT(Waiting(), IsEmpty());
}

TEST_F(KeptGiftsTest, LootBoxesOnScreenAndInLineComeBackClosedAndOpenedOnesDoNot) {
  Begin();
  FormRewards::Offer({.itemcount = 3});
  FormRewards::Offer({.rwd_item = "8#7"});
  game->Wait(kSettle);
  Tap("FormRewards.OnBoxClick");
  const std::vector<int> afterOne = Progress().item().stored;

  // Sent to the background while it loads, and killed there: the boxes are not yet on screen, and still kept.
  Quit();
  Start();
  game->SetPaused(true);
  Kill();
  StartPlaying();
  EXPECT_EQ(Progress().item().stored, afterOne);
  EXPECT_EQ(OpenBoxes(), 2);
  Tap("Collect");
  EXPECT_EQ(OpenBoxes(), 1);
  EXPECT_EQ(Progress().item()[8], afterOne[8] + 7);
  Tap("Collect");
  const std::vector<int> taken = Progress().item().stored;

  Again(false);
  EXPECT_FALSE(IsOpen("FormRewards"));
  EXPECT_EQ(Progress().item().stored, taken);
}

TEST_F(KeptGiftsTest, OnlySoundKeptValuesComeBackAndAnUnreadableTextIsSetAside) {
  Begin();
  Kill();
  const std::string gifts = R"({"turrets": [0, 99, "5", 3, -2], "chests": [4, null]})";
  const std::string boxes = R"([{"itemcount": 0}, {"itemcount": "2"}, {"itemcount": 40, "rwd_item": 7}])";
  SeedPref("WaitingGifts", gifts);
  SeedPref("OfferedLootBoxes", boxes);
  StartPlaying();
  game->Wait(kSettle);
  EXPECT_EQ(TurretsOfLevel(3), 1);
  EXPECT_EQ(std::ranges::count_if(drive::Slots(), [](const auto& slot) { return slot.inChest && slot.level == 4; }), 1);
  EXPECT_EQ(Progress().getTurretCount(), 2);
  EXPECT_EQ(OpenBoxes(), FormRewards::maxitem - 1);
  // What was dropped on the way is kept with the rest.
  EXPECT_EQ(engine::Prefs().GetString("WaitingGifts.corrupt-1"), gifts);
  EXPECT_EQ(engine::Prefs().GetString("OfferedLootBoxes.corrupt-1"), boxes);

  Quit();
  SeedPref("WaitingGifts", "[3, 3");
  StartPlaying();
  game->Wait(kSettle);
  EXPECT_EQ(Progress().getTurretCount(), 2);
  EXPECT_EQ(engine::Prefs().GetString("WaitingGifts.corrupt-2"), "[3, 3");
}

TEST_F(KeptGiftsTest, ABossLootIsKeptFromTheKillBeforeItsScreenShows) {
  FightTheBoss();
  ASSERT_TRUE(WaitUntil([] { return Progress().getVirtual60Level() == 8; }, 60));
  const float gold = Progress().Gold();
  Again(true);
  EXPECT_EQ(OpenBoxes(), 3);
  Tap("Collect");
  EXPECT_FLOAT_EQ(Progress().Gold(), gold + 160);
}

/// What closing a loot box pays, with the boxes left closed or all opened, and then a quit or a kill.
struct Interruption {
  bool allOpened;
  bool killed;
};

class KeptClosingTest : public KeptGiftsTest, public testing::WithParamInterface<Interruption> {
 protected:
  /// Leaves the loot on screen as the case says, starts again and takes what comes back.
  void InterruptAndTakeTheRest() {
    if (GetParam().allOpened) {
      OpenBoxes();
      Progress().IncreaseWave();
    }
    Again(GetParam().killed);
    EXPECT_NE(IsOpen("FormRewards"), GetParam().allOpened) << "back only while it has boxes";
    OpenBoxes();
    if (IsOpen("FormRewards")) Tap("Collect", 0);
    // The first save after the closing comes while its coins fly.
    game->Step(2);
    Progress().IncreaseWave();
    game->Wait(kSettle);
  }
};

TEST_P(KeptClosingTest, TheBossCoinsArePaidOnceThroughARestart) {
  // At stage 7 a boss is worth max(1, 8 / 2 * 40) coins, paid when its loot closes.
  constexpr float kBossCoins = 160;
  FightTheBoss();
  ASSERT_TRUE(WaitUntil([] { return Offers("FormRewards.OnBoxClick"); }, 60));
  const float gold = Progress().Gold();

  InterruptAndTakeTheRest();
  EXPECT_FLOAT_EQ(Progress().Gold(), gold + kBossCoins);
  Again(GetParam().killed);
  EXPECT_FLOAT_EQ(Progress().Gold(), gold + kBossCoins);
  EXPECT_FALSE(IsOpen("FormRewards"));
}

TEST_P(KeptClosingTest, TheGiftOfANewMapTakesThePlayerThereThroughARestart) {
  Begin(R"({"WaveLevel": 8})");
  Tap("MapButton");
  Tap("Map2");
  ASSERT_TRUE(IsOpen("FormRewards"));
  Progress().IncreaseWave();

  InterruptAndTakeTheRest();
  EXPECT_EQ(Progress().currentMapNub(), 2);
  EXPECT_EQ(LevelSwitch::instance->currentLevel, LevelSwitch::instance->levelList[1]);
  Again(GetParam().killed);
  EXPECT_EQ(Progress().currentMapNub(), 2);
  EXPECT_FALSE(IsOpen("FormRewards"));
}

INSTANTIATE_TEST_SUITE_P(LeftOnScreen, KeptClosingTest,
                         testing::Values(Interruption{false, false}, Interruption{false, true},
                                         Interruption{true, false}, Interruption{true, true}),
                         [](const auto& test) {
                           return std::string(test.param.allOpened ? "Opened" : "Closed") +
                                  (test.param.killed ? "ThenKilled" : "ThenQuit");
                         });

}  // namespace
}  // namespace game
