/*
 * Plays the tutorial through simulated touches and checks which hint is up, whether it holds time
 * still, and what is recorded as done. The fixture seeds the progress, starts the game and then
 * lets a test place turrets, so the stage and the turrets decide which guide can appear. Tests
 * share the game's singletons, which exist only after the start. Later tests hurt an enemy to
 * follow its health bar, and probe the masks on a bare canvas without the game.
 */
#include "battle/board/slot_containers.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/merge_enemy.h"
#include "core/boot/game_main.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/event_system.h"
#include "engine/scene/scenes.h"
#include "tests/play/play_test.h"
#include "tests/ui/ui_test.h"
#include "ui/hud/health_bar.h"
#include "ui/tutorial/dimming_frames.h"
#include "ui/tutorial/spotlight.h"
#include "ui/tutorial/tutorial_manager.h"

namespace game {
namespace {

using Step = TutorialManager::eBeginnerMergeType;

const Vec2 kOpenField{540, 1300};

class TutorialTest : public play::PlayTest {
 protected:
  void StartAsBeginner(int stage = 1) {
    // Doubled braces are literal ones to fmt, so only the single pair takes the stage: 5 gives
    // "WaveLevel": 5. The seed goes in before Start so that the game begins from it.
    SeedProgress(
        fmt::format(R"({{"hasWatchedCartoon": 1, "WaveLevel": {}, "signInTime": "2030-01-15T08:00:00"}})", stage));
    Start();
    game->Wait(10);
  }
  /// Puts a turret on the board, which starts the waves from level 3 up.
  static void Place(int slot, int level, bool inChest = false) {
    // The record is raised before the slot is filled and never lowered: with a record of 4,
    // placing a level 2 turret leaves it at 4.
    Progress().SetHighestUpgradeLevel(std::max(level, Progress().HighestUpgradeLevel()));
    MergeTurretContainerManager::instance()->Buttons().at(slot)->Fill(level, inChest);
  }
  static MergeProgress& Progress() { return MergeProgress::Instance(); }
  static TutorialManager& Tutorial() { return *TutorialManager::instance; }
  // Both lookups are dereferenced unchecked, so call this only once the canvas exists and with a
  // name that is on it.
  static Object& Named(const char* name) { return *engine::FindObject("Canvas")->FindDescendant(name); }
  static bool HandIsNear(Vec2 point) {
    return Named("Hand").IsActive() && glm::distance(Vec2(Named("Hand").Position()), point) < 120;
  }
};

TEST_F(TutorialTest, TheHandLeadsFromBuyingToMergingAndLeavesAtLevelFour) {
  StartAsBeginner();
  for (int bought = 0; bought < 4; ++bought) {
    // The hand is checked again before each purchase, and the tap goes to the hand's own position,
    // so the button has to receive touches where the hand is drawn.
    ASSERT_TRUE(HandIsNear(drive::FindButton("BuyButton")->point));
    game->Tap(Named("Hand").Position());
  }
  EXPECT_EQ(Progress().GuideStat(), 1);
  EXPECT_TRUE(Shows("merge"));
  EXPECT_TRUE(HandIsNear(drive::Slots()[0].point));
  // The hand acts out the drag from slot 0 to slot 1, so a moment later it is found at the other
  // end.
  game->Wait(0.9);
  EXPECT_TRUE(HandIsNear(drive::Slots()[1].point));

  Place(4, 2);
  Place(5, 2, true);
  // The level 2 pair, one of them in a chest, must not displace the level 1 pair at the head of
  // the list.
  EXPECT_EQ(TutorialManager::getMergeList()->at(0)->Data.Level, 1);
  Progress().SetHighestUpgradeLevel(4);
  Progress().ChangeGold(100);
  // No frame runs after the gold changes, so the guide has to withdraw within these calls.
  EXPECT_FALSE(Named("Hand").IsActive());
  EXPECT_FALSE(Shows("merge"));
}

TEST_F(TutorialTest, OrdinaryPlayCompletesTheSkillAndBossSteps) {
  StartAsBeginner();
  // The skill is set for 6, the level of the turret placed next, before that turret exists.
  Progress().SetSkill(6, Skill::eType(0));
  Place(0, 6);
  ASSERT_TRUE(WaitUntil([] { return IsOpen("SkillGuide"); }, 90));
  game->Wait(1);
  EXPECT_EQ(Time::Scale(), 0);
  // Nothing on the canvas covers the slot, while the buy button is out of reach during the guide.
  EXPECT_FALSE(engine::EventSystem::ObjectAt(drive::Slots()[0].point));
  EXPECT_FALSE(drive::FindButton("BuyButton"));

  // The finger stays down: one press ends the guide, restarts time and carries on as the drag that
  // brings up the skill's tip.
  game->Press(drive::Slots()[0].point);
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_TRUE(TutorialManager::IsDone(Step::eFirstSKillCdReady));
  game->Move(drive::Slots()[0].point + Vec2(0, 40));
  game->Step(5);
  EXPECT_TRUE(GameMain::instance()->skillTip->IsActive());
  game->Release();

  EXPECT_FALSE(TutorialManager::IsDone(Step::eOnFirstBossTitleApear));
  ASSERT_TRUE(WaitUntil([] { return Shows("A boss!"); }, 400));
  game->Tap(kOpenField);
  EXPECT_TRUE(TutorialManager::IsDone(Step::eOnFirstBossTitleApear));
  EXPECT_FALSE(Shows("A boss!"));
  // The skill step still counts once after the long fight, so it was not shown again.
  EXPECT_EQ(Progress().getBeginnerCount(int(Step::eFirstSKillCdReady)), 1);
}

TEST_F(TutorialTest, TheGuideStepsPassFromTheCannonToAutoMerge) {
  StartAsBeginner(5);
  game->TapButton("BuyButton");
  Place(1, 3);
  ASSERT_TRUE(WaitUntil([] { return !drive::Enemies().empty(); }));
  EXPECT_TRUE(Shows("Fire the big cannon!"));
  game->TapButton("CannonButton");
  game->Wait(1);
  EXPECT_EQ(Time::Scale(), 0);
  game->Tap(kOpenField);
  EXPECT_EQ(Time::Scale(), 1);

  game->TapButton("UIAutoPlay.OnClick");
  // The tolerance of one allows for time that has already run off the 60.
  EXPECT_NEAR(Progress().AutoMergeTime, 60, 1);
  EXPECT_FALSE(Shows("Try auto merge!"));
  EXPECT_TRUE(drive::FindButton("AutoMergeCell.OnButtonClick"));
}

TEST_F(TutorialTest, AHintNeedsATargetAndOneThatHoldsTimeEndsOnAPress) {
  StartAsBeginner();
  // No turret is placed yet, so no wave has begun and neither hint has an enemy to point at. The
  // long wait would catch one that stops time late.
  Tutorial().dragTowerToBoss();
  Tutorial().FireAtFirstZombie();
  game->Wait(15);
  EXPECT_EQ(Time::Scale(), 1);

  Place(0, 3, true);
  // The emptiness test must come first, since it guards the index.
  ASSERT_TRUE(WaitUntil([] { return !drive::Enemies().empty() && drive::Enemies()[0].location > 0.5f; }));
  const std::function<void()> hints[] = {[] { Tutorial().Quorin_HintOnChest(true); },
                                         [] { Tutorial().dragTowerToBoss(); }};
  for (const auto& hint : hints) {
    hint();
    game->Wait(2);
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_TRUE(Named("Spotlight").IsActive());
    game->Tap(kOpenField);
    EXPECT_EQ(Time::Scale(), 1);
    // Fails if either one is still active, whichever hint was shown.
    EXPECT_FALSE(Named("Spotlight").IsActive() || Named("BossHand").IsActive());
  }
  EXPECT_EQ(TutorialManager::getMergeType(), Step::eBuyThreeTower);
}

TEST_F(TutorialTest, TheBuyHintCountsEachPressThatFindsTheBoardFull) {
  StartAsBeginner();
  Progress().ChangeGold(100);
  Tutorial().DelayedFindBuy(1);
  game->Wait(1.1);
  // One press more than there are slots, so the last comes when no slot can be free if every
  // purchase succeeded. The check precedes the decrement, so the unsigned counter cannot wrap.
  for (size_t presses = drive::Slots().size() + 1; presses > 0; --presses) game->TapButton("BuyButton");
  EXPECT_EQ(Progress().getBeginnerCount(int(Step::eBuyThreeTower)), 2);
  EXPECT_FALSE(TutorialManager::IsDone(Step::eBuyThreeTower));
}

TEST_F(TutorialTest, ANewMapIsPointedAtUntilItIsOpened) {
  StartAsBeginner(7);
  GameMain::instance()->mapTip->SetActive(true);
  game->Step();
  Progress().ChangeGold(100);
  EXPECT_TRUE(HandIsNear(drive::FindButton("MapButton")->point));
  // The first call ends the guide and reports it; the second finds nothing to end. The order of
  // the two checks therefore matters.
  EXPECT_TRUE(Tutorial().MapGuideEnd());
  EXPECT_FALSE(Tutorial().MapGuideEnd());
}

using HealthBarTest = TutorialTest;

TEST_F(HealthBarTest, ShowsOverAHurtEnemyAndGoesBackToItsPool) {
  StartAsBeginner();
  Place(0, 3, true);
  ASSERT_TRUE(WaitUntil([] { return !drive::Enemies().empty() && drive::Enemies()[0].location > 0.4f; }));
  EXPECT_FALSE(engine::FindComponent<HealthBar>());

  Damageable& health = MergeEnemyManager::instance()->Enemies().front()->GetDamageable();
  // Half the life hurts the enemy without killing it, which keeps it available for the healing
  // below.
  health.justDamage(health.CurrentLife / 2);
  game->Step();
  const Ref<HealthBar> bar = engine::FindComponent<HealthBar>();
  ASSERT_TRUE(bar);
  EXPECT_NEAR(bar->Position().x, drive::Enemies()[0].point.x, 20);
  EXPECT_GT(bar->Position().y, drive::Enemies()[0].point.y);
  health.FullHeal();
  EXPECT_FALSE(bar->IsActiveAndEnabled());
  // The enemy was healed just before, so this takes its whole life. The bar must drop its binding
  // as well as hide, or it would keep hold of a dead enemy.
  health.justDamage(health.CurrentLife);
  EXPECT_FALSE(bar->BoundObject || bar->IsActiveAndEnabled());

  XpEntity& veteran = Object::Create("Veteran").AddComponent<XpEntity>();
  LevelupReadyFactory::instance()->Bind(veteran, {});
  game->Wait(0.5);
  EXPECT_TRUE(engine::FindComponent<LevelupReady>());
  veteran.LevelUp(true);
  EXPECT_FALSE(engine::FindComponent<LevelupReady>());
}

TEST_F(UiTest, TheSpotlightLetsTouchesThroughItsHoleOnly) {
  // The position is measured from the centre of a 1080 by 1920 screen, so the hole's centre is
  // (540 + 100, 960 + 200) = (640, 1160). It spans 490 to 790 across and 860 to 1460 up, and the
  // points below lie 5 inside or outside an edge.
  const auto spotlight = Add(R"(
    MaskSize: {screenPos: [100, 200], width: 300, height: 600}
    InversMask: {raycastTarget: true, alphaHitTestMinimumThreshold: 0.5})")
                             .GetComponent<InversMask>();
  for (const Vec2 inside : {Vec2(785, 1160), Vec2(640, 1455)}) EXPECT_FALSE(engine::EventSystem::ObjectAt(inside));
  for (const Vec2 outside : {Vec2(795, 1160), Vec2(640, 855)}) EXPECT_TRUE(engine::EventSystem::ObjectAt(outside));
  // With a threshold of 0 even a fully transparent pixel counts as hit, so the hole's centre
  // blocks touches too.
  spotlight->SetField("alphaHitTestMinimumThreshold", 0);
  EXPECT_TRUE(engine::EventSystem::ObjectAt({640, 1160}));
}

TEST_F(UiTest, ADimmingFrameSurroundsItsImageAndGoesWithItsComponent) {
  Object& source = Add("{rect: {anchor: topLeft, at: [300, -400], size: 200}, Image: {}, GrayUIBg: {sourceBG: .}}");
  Step();
  // The image covers x 200 to 400 and y 1420 to 1620, and eight panes fill the rest of the screen
  // around it. The first is the top left corner, 200 wide and 1920 - 1620 = 300 high; the last is
  // the bottom right, 1080 - 400 = 680 wide.
  ASSERT_EQ(GrayUIBg::Instance->bgs.size(), 8u);
  EXPECT_EQ(GrayUIBg::Instance->bgs[0]->GetRect().ScreenRect(), (engine::Rect{{0, 1620}, {200, 300}}));
  EXPECT_EQ(GrayUIBg::Instance->bgs[7]->GetRect().ScreenRect(), (engine::Rect{{400, 0}, {680, 1420}}));
  // The source is moved to the end of its siblings, so it draws over the panes.
  EXPECT_EQ(source.SiblingIndex(), canvas.ChildCount() - 1);
  source.Destroy();
  Step(2);
  EXPECT_THAT(canvas.GetComponentsInChildren<engine::Image>(), testing::IsEmpty());
}

}  // namespace
}  // namespace game
