/*
 * Plays through the spin wheel, the task list and the daily sign-in by tapping buttons in the
 * running game, then checks what the player's progress was paid or charged. The sums carry on from
 * step to step within a test, from a start of 100 gems and 1000 gold, so a step added in the
 * middle shifts the figures after it. Some handlers are called directly, to show that they refuse
 * by themselves and do not rely on a hidden button.
 */
#include "core/data/csv_data.h"
#include "engine/canvas/text.h"
#include "tests/ui/offers_test.h"
#include "ui/screens/spin_wheel.h"
#include "ui/screens/task_list.h"

namespace game {
namespace {

class WheelTest : public OffersTest {
 protected:
  /// Only that sector can win, and it pays seven gems.
  static void Rig(int winner) {
    CSV& table = const_cast<CSV&>(CSVData::spindata());
    for (int sector = 0; sector < FormSpin::kSectors; ++sector) {
      table.setString(sector + 1, "weight", sector == winner ? "1" : "0");
      if (sector == winner) table.setString(sector + 1, "value", "1|7|0|0");
    }
  }

  static constexpr double kSpin = 3.6;
};

using TasksTest = OffersTest;
using SignInTest = OffersTest;

TEST_F(WheelTest, ItStopsOnThePrizeItPaysAndChargesOncePerSpin) {
  Begin();
  Progress().spintimes = 1;
  Rig(3);
  Tap("SpinCell");
  const Ref<Object> form = FormBase::FindForm("FormDraw");
  Tap("GemButton", 1);
  // No button can be tapped during a spin, so the handler is called directly below; it must
  // neither charge again nor start another spin.
  EXPECT_THAT(drive::Buttons(), testing::IsEmpty());
  form->GetComponent<FormSpin>()->OnGemReward();
  game->Wait(kSpin + kSettle);
  EXPECT_EQ(Progress().Gems, 100 - 3 + 7);
  const Vec3 prize = form->FindDescendant("Sector3")->Find("Icon")->Position();
  // Being paid is not enough: the winning icon must also have come to rest near the pointer.
  EXPECT_LT(glm::distance(prize, form->FindDescendant("Pointer")->Position()), 260);

  // A skipped video gives no spin. The watched one is free and pays seven, which takes 104 to 111.
  Watch("VideoButton", sdk::AdBehaviour::Skip);
  Watch("VideoButton");
  game->Wait(kSpin);
  EXPECT_EQ(Progress().Gems, 111);
  EXPECT_FALSE(Offers("VideoButton"));

  // With nothing to win the spin must not be charged, so the gems stay as they are.
  Rig(-1);
  Tap("GemButton");
  EXPECT_EQ(Progress().Gems, 111);
}

TEST_F(WheelTest, APauseInMidSpinStillEndsOnItsPrizeAndAQuitPaysItAtTheNextStart) {
  Begin();
  Rig(1);
  Tap("SpinCell");
  Tap("GemButton", 1);
  game->SetPaused(true);
  // The charge of 3 is taken at the start and the prize is not yet paid.
  EXPECT_EQ(Progress().Gems, 97);
  game->SetPaused(false);
  EXPECT_TRUE(WaitUntil([] { return Shows("GOT 7 GEMS!"); }, kSpin));
  game->Wait(kSettle);
  EXPECT_EQ(Progress().Gems, 104);

  Tap("GemButton", 1);
  // Quitting in mid-spin after the charge leaves 104 - 3 = 101; the next start pays the 7 that are
  // owed, giving 108.
  Restart();
  game->Wait(kSettle);
  EXPECT_EQ(Progress().Gems, 108);
  Restart();
  game->Wait(kSettle);
  EXPECT_EQ(Progress().Gems, 108) << "paid once";
}

TEST_F(TasksTest, AFinishedTaskPaysOnceAndTheListCloses) {
  Begin();
  // The 25 merges finish the task that needs 20, whose display stops at 20/20, and count towards
  // the one that needs 100.
  Progress().tdMergeTimes = 25;
  Tap("TaskCell");
  EXPECT_TRUE(Shows("20/20") && Shows("25/100"));
  const Ref<FormTask> list = FormBase::FindForm("FormTask")->GetComponent<FormTask>();
  EXPECT_EQ(list->GetObject().FindDescendant("Items")->ChildCount(), 1 + 8 + 1 + 5);

  Tap("Claim", 0.3);
  Tap("Claim", 0.3);
  // Goes past the buttons to the handler, which has to turn down tasks already claimed or
  // unfinished, or the sums below would be too high.
  for (const int claimedOrUnfinished : {1, 2, 3}) list->SumitTask(claimedOrUnfinished);
  game->Wait(2);
  // Nothing here closes the list; it does so itself after the claims.
  EXPECT_FALSE(IsOpen("FormTask"));
  EXPECT_EQ(Progress().Gems, 102);
  EXPECT_NEAR(Progress().Gold(), 1000 + 5 * Common::TurretBuyPrice(), 0.01);
}

TEST_F(TasksTest, MilestonesComeFinishedFirstThenByProgress) {
  Begin();
  Progress().mechadb()[10] = 3;
  Tap("TaskCell");
  std::vector<std::string> shown;
  for (const Ref<Object>& row : FormBase::FindForm("FormTask")->FindDescendant("Items")->Children()) {
    // The list has children of other kinds too, so just the milestone rows are picked out.
    if (row->Name() == "NormalRow") shown.push_back(row->Find("Description")->GetComponent<engine::Text>()->GetText());
  }
  EXPECT_THAT(shown, testing::ElementsAre("Reach level 3", "Reach level 5", "Merge 3 level 10 robots", "Reach level 8",
                                          "Reach level 10"));
}

TEST_F(SignInTest, OneClaimADayAndTheWeekStartsOver) {
  Begin(R"({"_signdays": 6})");
  Tap("SignInCell");
  // A skipped video must not use up the day: the count stays at 6 until one is watched to the end.
  Watch("ClaimByVideo", sdk::AdBehaviour::Skip);
  EXPECT_EQ(Progress().signdays(), 6);
  Watch("ClaimByVideo");
  EXPECT_EQ(Progress().Gems, 150);
  EXPECT_NEAR(Progress().Gold(), 2000, 0.01);

  Open("SignIn");
  // The day is spent, so opening the form again offers neither way to claim.
  EXPECT_FALSE(Offers("Claim") || Offers("ClaimByVideo"));
  FormBase::FindForm("SignIn")->GetComponent<FormCompleted>()->OnNoThanks();
  EXPECT_EQ(Progress().signdays(), 7);

  // Days missed do not count: after three of them one claim follows, and the count goes from 7 to
  // 1, not to 8.
  Time::JumpWallClock(3 * DateTime::kSecondsPerDay);
  game->Wait(1);
  Tap("SignInCell");
  Tap("Claim");
  EXPECT_EQ(Progress().signdays(), 1);
  EXPECT_NEAR(Progress().Gold(), 2000 + 10 * Common::TurretBuyPrice(), 0.01);
}

}  // namespace
}  // namespace game
