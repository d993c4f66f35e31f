/*
 * Plays the merge board through taps and drags and compares the level in each slot afterwards.
 * Most tests start from a quiet board, so that only the test's own actions change it, and go
 * through a chain of moves in which each step starts from the result of the one before. Beside the
 * levels they check what goes with a move: coins, merge counts, skill charge, resting positions
 * and the pads gained with the space level.
 */
#include "battle/board/chests.h"
#include "battle/board/slot_containers.h"
#include "battle/board/turret_instance.h"
#include "battle/board/turret_pad.h"
#include "battle/skills/skill_console.h"
#include "battle/turrets/merge_turret.h"
#include "core/boot/level_switch.h"
#include "core/progress/merge_progress.h"
#include "engine/assets/templates.h"
#include "tests/battle/battle_test.h"
#include "ui/forms/form_base.h"

namespace play {
namespace {

using namespace game;
using testing::ElementsAre;
using Board = BattleTest;

TEST_F(Board, BuyingFillsTheFirstEmptySlotsUntilCoinsOrRoomRunOut) {
  SeedProgress(R"({"WaveLevel": 3, "_Gold": 25})");
  StartWith({0, 2, 0, 0, 0, 2});
  // Three buys fill slots 0, 2 and 3 and cost 24 of the 25 coins together. The fourth finds 1 coin
  // left, so slot 4 stays empty.
  for (int i = 0; i < 4; ++i) game->TapButton("BuyTurretButton.OnClicked");
  EXPECT_THAT(Levels(), ElementsAre(1, 2, 1, 1, 0, 2));
  EXPECT_EQ(MergeProgress::Instance().Gold(), 1);
  game->Wait(0.5);
  EXPECT_TRUE(Shows("not enough coins"));

  // With 100 coins the first buy takes the last empty slot for 8. The second finds no room and
  // must cost nothing, which leaves 92.
  MergeProgress::Instance().ChangeGold(99);
  for (int i = 0; i < 2; ++i) game->TapButton("BuyTurretButton.OnClicked");
  game->Wait(0.5);
  EXPECT_EQ(MergeProgress::Instance().Gold(), 92);
  EXPECT_TRUE(Shows("no slot available"));
}

TEST_F(Board, ADropMergesMovesSwapsOrSnapsBack) {
  StartQuietWith({7, 7, 6, 0, 45, 45});
  std::vector<int> announced;
  IMergeTurretInstance::MergeIntoLevel.Subscribe(nullptr, [&](int level) { announced.push_back(level); });

  // The four drops in turn: 7 on 7 merges into 8, 8 on an empty pad moves, 6 on 8 swaps, and 45 on
  // 45 is refused because there is no higher level.
  DragTurret(0, 1);
  EXPECT_THAT(Levels(), ElementsAre(0, 8, 6, 0, 45, 45));
  DragTurret(1, 3);
  EXPECT_THAT(Levels(), ElementsAre(0, 0, 6, 8, 45, 45));
  DragTurret(2, 3);
  EXPECT_THAT(Levels(), ElementsAre(0, 0, 8, 6, 45, 45));
  DragTurret(4, 5);
  EXPECT_THAT(Levels(), ElementsAre(0, 0, 8, 6, 45, 45));

  const Vec3 rest = TurretOn(2).Position();
  // This drop lands away from the pads, so the turret has to return to where it rested.
  game->Drag(drive::Slots()[2].point, ScreenPoint({0, 0, 40}));
  EXPECT_LT(glm::distance(TurretOn(2).Position(), rest), 1e-3f);
  EXPECT_THAT(announced, ElementsAre(8));
  EXPECT_EQ(MergeProgress::Instance().mechadb()[8], 1);
  EXPECT_EQ(MergeProgress::Instance().tdMergeTimes, 2) << "the refused merge counts too";

  // The arrangement must come back from the saved progress and not just live in the scene.
  Restart();
  EXPECT_THAT(Levels(), ElementsAre(0, 0, 8, 6, 45, 45));
}

TEST_F(Board, AMovedTurretStillMergesAndKeepsItsChargeOnTheWay) {
  StartQuietWith({4, 0, 4, 5, 0, 0});
  GiveSkill(4, Skill::eType::eFire);
  TurretOn(0).GetComponent<SkillConsle>()->cashTime = 3;
  // The charged 4 moves to slot 1, swaps with the 5 in slot 3 and moves on to slot 4. There the
  // other 4 merges into it, which leaves a 5 in slot 1 and a 5 in slot 4.
  DragTurret(0, 1);
  EXPECT_NEAR(TurretOn(1).GetComponent<SkillConsle>()->cashTime, 3, 0.5f);
  DragTurret(1, 3);
  EXPECT_NEAR(TurretOn(3).GetComponent<SkillConsle>()->cashTime, 3, 1);
  DragTurret(3, 4);
  DragTurret(2, 4);
  EXPECT_THAT(Levels(), ElementsAre(0, 5, 0, 0, 5, 0));
}

TEST_F(Board, AChestCannotBeDraggedOrMergedIntoUntilItIsTapped) {
  StartQuietWith({-3, 3, 1, 1, 1, 1});
  // Both turrets are level 3, so only the chest stands in the way of a merge. It is tried in both
  // directions, and neither try counts as a merge.
  DragTurret(0, 1);
  DragTurret(1, 0);
  EXPECT_THAT(Levels(), ElementsAre(3, 3, 1, 1, 1, 1));
  EXPECT_EQ(MergeProgress::Instance().tdMergeTimes, 0);

  game->Tap(drive::Slots()[0].point);
  EXPECT_FALSE(drive::Slots()[0].inChest);
  DragTurret(1, 0);
  EXPECT_THAT(Levels(), ElementsAre(4, 0, 1, 1, 1, 1));
}

TEST_F(Board, TheTrashTakesLowTurretsAsksAboutHighOnesAndRefusesTheBest) {
  SeedProgress(R"({"_builderLevel": 8})");
  StartQuietWith({12, 9, 8, 0, 9, 0});
  // The 12 is the best turret on the board and stays, while the 8 goes at once without a question.
  DragToTrash(0);
  DragToTrash(2);
  EXPECT_THAT(Levels(), ElementsAre(12, 9, 0, 0, 9, 0));

  // The 9 in slot 4 would make a pair with the one dragged to the trash. Auto-merge runs during
  // the wait to show that it leaves a turret alone while the question is open.
  MergeProgress::Instance().AutoMergeTime = 10;
  DragToTrash(1);
  game->Wait(2);
  EXPECT_FALSE(TurretOn(1).GetObject().IsActive()) << "hidden on its own pad, and not auto-merged, until the answer";
  EXPECT_EQ(drive::Slots()[4].level, 9);
}

TEST_F(Board, AutoMergeTakesTheHighestPairMarkedOrNotAndSurvivesLosingIt) {
  StartQuietWith({5, 5, 7, 7, 7, 0});
  TurretOn(2).autoMergeing = true;
  // This is long enough for one merge only. The 7s go before the 5s as the higher pair, and the
  // third 7 is left over.
  MergeProgress::Instance().AutoMergeTime = 0.6f;
  game->Wait(1);
  EXPECT_THAT(Levels(), ElementsAre(5, 5, 0, 8, 7, 0)) << "a marked turret is still a candidate";

  MergeProgress::Instance().AutoMergeTime = 0.6f;
  const Vec3 rest = TurretOn(0).Position();
  // The partner has to vanish while the merge is under way, so the test waits for the mark on
  // turret 0 before it empties slot 1. The turret must then come back to its own pad at its old
  // level.
  ASSERT_TRUE(WaitUntil([] { return TurretOn(0).autoMergeing; }));
  MergeTurretContainerManager::instance()->Buttons()[1]->Empty();
  game->Wait(1);
  EXPECT_THAT(Levels(), ElementsAre(5, 0, 0, 8, 7, 0));
  EXPECT_LT(glm::distance(TurretOn(0).Position(), rest), 1e-3f);
  DragTurret(0, 1);
  EXPECT_THAT(Levels(), ElementsAre(0, 5, 0, 8, 7, 0)) << "once the time is over the player can still move it";
}

TEST_F(Board, EveryMapShowsTheSameTurretsAndEveryEarnedPad) {
  StartQuietWith({1, 2, 0, 0, 0, 0});
  LevelSwitch::instance->switchLevel(5, false);
  game->Step();
  // Slot 4 is filled on map 5 and slot 6 only after its pad has been earned there. Going back to
  // map 1 must show both, with eight pads in all and none left over from the other map.
  DragTurret(0, 4);
  MergeProgress::Instance().SetSpaceLevel(3);
  MergeProgress::PlayerLevelUp.Raise(2);
  game->Wait(2);
  DragTurret(1, 6);
  EXPECT_THAT(Levels(), ElementsAre(0, 0, 0, 0, 1, 0, 2, 0));

  LevelSwitch::instance->switchLevel(1, false);
  game->Step();
  EXPECT_THAT(Levels(), ElementsAre(0, 0, 0, 0, 1, 0, 2, 0));
  EXPECT_EQ(engine::FindComponents<MergeTurretBase>().size(), 8u);
}

TEST_F(Board, EveryPadEarnedSinceTheLastLevelUpDropsInAndABuyLandsOnOneInSight) {
  SeedProgress(R"({"_Gold": 100})");
  StartQuietWith({1, 1, 1, 1, 1, 1});
  // The space level goes from 1 to 3 in one go, but the level-up is raised only once. Both new
  // pads, 6 and 7, have to appear from that single event.
  MergeProgress::Instance().SetSpaceLevel(3);
  MergeProgress::PlayerLevelUp.Raise(2);
  game->Wait(2);
  game->TapButton("BuyTurretButton.OnClicked");
  EXPECT_THAT(Levels(), ElementsAre(1, 1, 1, 1, 1, 1, 1, 0));
  for (const int slot : {6, 7}) {
    const MergeTurretBase& pad = *TurretManager::instance()->Turretbases()[slot];
    EXPECT_TRUE(pad.GetObject().IsActive()) << "pad " << pad.Index;
  }
  EXPECT_TRUE(TurretOn(6).GetObject().IsActive()) << "the coins bought a turret that can be seen";
}

TEST_F(Board, APackageChestLeavesAfterAMinuteAndTheFlatBoardGrowsWithThePads) {
  StartQuietWith({-3, 0, 0, 0, 0, 0});
  TurretManager::instance()->Turretbases()[0]->GetObject().AddComponent<DeleteTreasureChest>();
  // The two waits fall on either side of the minute: at 59 seconds the chest is still there, and
  // at 61 the slot is empty.
  game->Wait(59);
  EXPECT_EQ(Levels()[0], 3);
  game->Wait(2);
  EXPECT_EQ(Levels()[0], 0);

  engine::Instantiate(*engine::LoadTemplate("Battle/Extras/FlatBoard"), FormBase::GetLayer("Pages"));
  game->Step(2);
  // Space level 7 stands for 12 pads, 7 plus 5, so the flat board's last button must have index
  // 11.
  MergeProgress::Instance().SetSpaceLevel(7);
  MergeProgress::PlayerLevelUp.Raise(2);
  EXPECT_EQ(MergeTurretContainerUi::instance()->Buttons().back()->SlotIndex, 11);
}

}  // namespace
}  // namespace play
