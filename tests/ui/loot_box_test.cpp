/*
 * Covers the loot box and the builder screen in the game set up by OffersTest. Offer takes either
 * a fixed list, written as item#count and separated by bars, or a number of boxes to fill.
 * OpenBoxes taps until nothing is left to open, and Collect then closes the box and runs its
 * callback. Item counts in the progress show what was really paid.
 */
#include "ui/screens/loot_box.h"

#include "core/economy/material.h"
#include "tests/ui/offers_test.h"

namespace game {
namespace {

using testing::Contains;
using LootBoxTest = OffersTest;
using BuilderFormTest = OffersTest;

TEST_F(LootBoxTest, ASecondOneWaitsAndEachKeepsItsOwnContentsAndCallback) {
  Begin();
  std::vector<int> closed;
  FormRewards::Offer({.rwd_item = "3#2|4#5", .rcb = [&] { closed.push_back(1); }});
  // Offered while the first is on screen, so it has to queue without replacing the contents or the
  // callback of the first.
  FormRewards::Offer({.rwd_item = "8#7", .rcb = [&] { closed.push_back(2); }});
  game->Wait(0.5);
  Tap("FormRewards.OnBoxClick");
  EXPECT_EQ(Progress().item()[3], 0) << "a tap while the box still falls opens nothing";
  EXPECT_FALSE(Offers("Collect"));

  EXPECT_EQ(OpenBoxes(), 2);
  Tap("Collect");
  EXPECT_EQ(closed, std::vector{1});
  EXPECT_EQ(OpenBoxes(), 1);
  Tap("Collect");
  EXPECT_EQ(closed, (std::vector{1, 2}));
  EXPECT_EQ((std::array{Progress().item()[3], Progress().item()[4], Progress().item()[8]}), (std::array{2, 5, 7}));
  EXPECT_FALSE(IsOpen("FormRewards"));
}

TEST_F(LootBoxTest, AWatchedVideoBuysOneExtraBoxAndMaxedMaterialsNeverCome) {
  Begin(R"({"_builderLevel": 33, "_spaceLevel": 7})");
  FormRewards::Offer({.itemcount = 12, .addADItem = true});
  // Of the 12 asked for, 8 appear, because the ninth place is kept for the box bought with a
  // video.
  EXPECT_EQ(OpenBoxes(), 8);
  const std::vector<int> before = Progress().item().stored;
  Watch("OneMore", sdk::AdBehaviour::Skip);
  EXPECT_EQ(Progress().item().stored, before);

  Watch("OneMore");
  EXPECT_NE(Progress().item().stored, before);
  EXPECT_EQ(Progress().addtimes, 4);
  EXPECT_FALSE(Offers("OneMore"));
  // Both upgrades are at their highest level, so none of the boxes, the extra one included, may
  // hold their materials.
  EXPECT_EQ(Progress().item()[Material::kBuilder] + Progress().item()[Material::kSpace], 0);
}

TEST_F(LootBoxTest, AnOverlongListStopsAtNineBoxesAndLeavesNoExtraOne) {
  Begin();
  FormRewards::Offer({.rwd_item = "3#1|3#1|3#1|3#1|3#1|3#1|3#1|3#1|3#1|3#1|3#1", .addADItem = true});
  EXPECT_EQ(OpenBoxes(), 9);
  EXPECT_EQ(Progress().item()[3], 9);
  // A fixed list may fill all nine places, and then no room is left for an extra box despite
  // addADItem.
  EXPECT_FALSE(Offers("OneMore"));
}

TEST_F(BuilderFormTest, OnlyAPaidUpgradeIsReported) {
  Begin(R"({"_item": [0, 3, 0, 3]})");
  Tap("BuilderButton");
  Tap("Material1/Upgrade");
  EXPECT_EQ(Progress().builderLevel(), 2);
  Tap("Material3");
  Tap("Content/Upgrade");
  EXPECT_EQ(Progress().skillLevel()[1], 2);
  EXPECT_THAT(Events(), Contains("game_game_builders_skill_level_up"));

  ForgetCalls();
  const std::array<engine::Value, 1> padKit = {int{Material::kSpace}};
  // Calls the handler by name with a material the player is short of, bypassing the buttons. The
  // refusal shows a toast and sends no event.
  FormBase::FindForm("FormBuilder")->GetComponent<FormBase>()->CallHandler("UpgradeBuilder", padKit);
  game->Wait(0.5);
  EXPECT_TRUE(Shows("Material not enough"));
  EXPECT_THAT(Events(), testing::IsEmpty());
}

}  // namespace
}  // namespace game
