/*
 * Taps and drags at the points the driver reports for the board's slots, and checks that they open
 * the chests and merge the turrets there.
 */
#include "core/progress/merge_progress.h"
#include "tests/play/play_test.h"

namespace play {
namespace {

using DriverPointsTest = PlayTest;

TEST_F(DriverPointsTest, EverySlotsPointOpensItsChestAndPicksUpItsTurretOnAFullBoard) {
  constexpr int kSlots = 12;
  engine::Value board;
  for (int slot = 0; slot < kSlots; ++slot) {
    // Neighbours share a level: slots 0 and 1 hold level 1, slots 10 and 11 level 6.
    board.Set(std::to_string(slot), engine::ToValue(game::InventorySlotData::Chest(slot / 2 + 1)));
  }
  SeedProgress(R"({"_spaceLevel": 7, "_HighestUpgradeLevel": 9, "InventoryData": )" + engine::ToJson(board) + "}");
  StartPlaying();
  ASSERT_EQ(drive::Slots().size(), size_t{kSlots});

  for (const drive::SlotState& slot : drive::Slots()) {
    game->Tap(slot.point);
    game->Wait(0.1);
    EXPECT_FALSE(drive::Slots()[slot.index].inChest) << slot.index;
  }
  // Drops the sounds of opening, so that the count below covers the six merges alone.
  game->Sounds().Take();
  for (int slot = 0; slot < kSlots; slot += 2) {
    game->Drag(drive::Slots()[slot].point, drive::Slots()[slot + 1].point);
    game->Wait(0.1);
    // Slots 4 and 5 held level 3, so slot 5 must now show 4 / 2 + 2 = 4.
    EXPECT_EQ(drive::Slots()[slot + 1].level, slot / 2 + 2) << slot;
  }
  EXPECT_THAT(
      game->Sounds().Take(),
      testing::Contains(testing::Field(&engine::AudioOutput::Sound::clip, testing::StartsWith("merge"))).Times(6));
}

}  // namespace
}  // namespace play
