/*
 * Drives the game's screens by tapping and dragging as a player would, and checks what they show,
 * what they pay and whether game time runs again afterwards. Most tests call Play to seed a stage,
 * a best level and some turrets, then reach a form through Tap, Merge or Trash, or wait for the
 * battle to open it. Where waiting for a situation would take long, they set the game's own
 * objects directly. The tests named WithoutTheBuilder switch CM_UseBuilder off after the start to
 * reach the offers that then appear.
 */
#include "battle/board/trash_bin.h"
#include "battle/board/turret_instance.h"
#include "battle/enemies/damageable.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/merge_enemy.h"
#include "battle/skills/skill.h"
#include "core/boot/level_switch.h"
#include "core/boot/time_manager.h"
#include "core/data/common.h"
#include "core/economy/treasure_chest_control.h"
#include "core/framework/quorin_time.h"
#include "core/progress/merge_progress.h"
#include "engine/assets/documents.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "services/audio/sound_player.h"
#include "tests/play/play_test.h"
#include "ui/screens/intro_comic.h"
#include "ui/screens/merge_offers.h"
#include "ui/screens/result_popups.h"
#include "ui/screens/skill_roll.h"
#include "ui/screens/world_map.h"

namespace play {
namespace {

using namespace game;

class ScreensTest : public PlayTest {
 protected:
  /// Starts at that stage with 20 gems and these turrets.
  void Play(int stage, int highest, const std::vector<int>& levels = {}) {
    // Builds the members of InventoryData, with the position in the list as the slot: {10, 8} puts
    // level 10 in slot 0 and level 8 in slot 1. Doubled braces are literal ones for fmt. An empty
    // list leaves an empty board.
    std::string slots;
    for (size_t i = 0; i < levels.size(); ++i) {
      slots += fmt::format(R"({}"{}": {{"Level": {}, "IsAvailable": true}})", i ? "," : "", i, levels[i]);
    }
    SeedProgress(fmt::format(R"({{"WaveLevel": {}, "_HighestUpgradeLevel": {}, "Gems": 20, "InventoryData": {{{}}}}})",
                             stage, highest, slots));
    StartPlaying();
  }
  void Tap(const std::string& button) {
    // Waits for the button to exist, then half a second more on either side of the tap, so that a
    // form has time to slide in and the result time to show. A missing button is recorded as a
    // failure without ending the test, so loops around Tap need an exit of their own.
    EXPECT_TRUE(WaitUntil([&] { return drive::FindButton(button).has_value(); }, 5)) << button;
    game->Wait(0.5);
    game->TapButton(button);
    game->Wait(0.5);
  }
  bool Opens(const std::string& form) {
    // The limit is long because some forms come only when a wave has been fought to its end.
    return WaitUntil([&] { return IsOpen(form); }, 130);
  }
  void Merge(int from, int to) { game->Drag(drive::Slots()[from].point, drive::Slots()[to].point); }
  void Trash(int slot) {
    const auto bin = engine::FindComponent<DeleteButton>();
    // Drops the turret one unit above the bin's position, converted from the world to the screen.
    game->Drag(drive::Slots()[slot].point, Vec2(engine::Camera::Main()->WorldToScreen(bin->Position() + engine::kUp)));
  }
  static int LevelAt(int slot) { return drive::Slots()[slot].level; }
  static MergeProgress& Progress() { return MergeProgress::Instance(); }
  static MergeEnemyManager& Waves() { return *MergeEnemyManager::instance(); }
};

// Players from the first day to the far end of the game: their coins, robots, skills and maps.
constexpr const char* kNewSave = R"({})";
constexpr const char* kMiddleSave = R"({"WaveLevel": 15, "Level": 12, "_HighestUpgradeLevel": 14, "_Gold": 18250,
  "Gems": 64, "_currentMapNuB": 2, "_spaceLevel": 7, "_builderLevel": 6,
  "level_Skill_Maps": [{"2": 2, "3": 3, "4": 4, "5": 0, "6": 1, "7": 2, "8": 3, "9": 4, "10": 0, "11": 1, "12": 2}],
  "InventoryData": {"0": {"Level": 14, "IsAvailable": true}, "1": {"Level": 13, "IsAvailable": true},
    "2": {"Level": 12, "IsAvailable": true}, "3": {"Level": 9, "IsAvailable": true},
    "4": {"Level": 9, "IsAvailable": true}, "5": {"Level": 6, "IsAvailable": true, "IsInChest": true}}})";
constexpr const char* kLateSave = R"({"WaveLevel": 214, "Level": 95, "_HighestUpgradeLevel": 45, "_Gold": 678.2e12,
  "Gems": 98765, "_currentMapNuB": 6, "_spaceLevel": 7, "_builderLevel": 30,
  "level_Skill_Maps": [{"41": 1, "42": 2, "43": 3, "44": 4, "45": 0}],
  "InventoryData": {"0": {"Level": 45, "IsAvailable": true}, "1": {"Level": 44, "IsAvailable": true},
    "2": {"Level": 43, "IsAvailable": true}, "3": {"Level": 42, "IsAvailable": true},
    "4": {"Level": 41, "IsAvailable": true}, "5": {"Level": 40, "IsAvailable": true}}})";

TEST_F(ScreensTest, EveryScreenFitsItsTextsEarlyMidwayAndLate) {
  std::vector<std::string> screens = engine::ListDocuments("templates/UI");
  // Names with a slash lie in subfolders; only the documents directly in the folder are opened as
  // screens.
  std::erase_if(screens, [](const std::string& name) { return name.find('/') != std::string::npos; });
  ASSERT_GT(screens.size(), 25);
  const auto closeAll = [&] {
    for (const Ref<Object>& form : FormBase::GetLayer("Forms")->Children()) form->Destroy();
    game->Step();
  };
  // The order matters: SeedProgress merges into the save left in the folder, so the empty save
  // must come first to be a new player's. The later ones replace the members they name.
  for (const char* save : {kNewSave, kMiddleSave, kLateSave}) {
    SCOPED_TRACE(save);
    SeedProgress(save);
    StartPlaying();
    // The wave's banner slides in over the first seconds.
    game->Wait(3);
    // Clears whatever opened by itself, so that the texts measured below belong to the screen
    // under test.
    closeAll();
    for (const std::string& screen : screens) {
      game->OpenForm(screen);
      game->Wait(1.5);
      for (const drive::TextState& text : drive::Texts()) {
        EXPECT_TRUE(text.fits) << screen << ": " << text.path << " \"" << text.text << "\"";
      }
      closeAll();
    }
    Quit();
  }
}

TEST_F(ScreensTest, TheComicHoldsTimeShowsOnceAndHandsOverTheMusic) {
  Start();
  game->Wait(8);
  EXPECT_EQ(QuorinTime::timeScale(), 0);
  // Eight taps end the comic, no fewer: the assertion before each tap requires that it is still
  // there after the seven before.
  for (int tap = 0; tap < 8; ++tap) {
    ASSERT_TRUE(CartoonManager::Instance->GetObject().IsActive());
    game->Tap({540, 1000});
    game->Wait(0.5);
  }
  EXPECT_FALSE(CartoonManager::Instance->GetObject().IsActive());
  EXPECT_EQ(std::ranges::count(Events(), "game_cartoon_close"), 1);
  EXPECT_TRUE(SoundPlayer::instance->bg_Music->IsPlaying());
  Restart();
  EXPECT_FALSE(drive::FindButton("CartoonManager.SkipCartoon"));
}

TEST_F(ScreensTest, TheComicsBackdropIsBlackAndNothingOfTheGameShowsThroughUntilTheLastPageFades) {
  // Whether the picture changes when the HUD and the battlefield are taken from behind the comic.
  const auto showsTheGame = [&] {
    // Both pictures are taken without a step between them, so nothing moves and only the HUD and
    // the battlefield can make a difference. Both are switched on again before the game goes on.
    const engine::Bitmap withGame = game->Capture();
    engine::Canvas& hud = *engine::FindObject("Canvas")->GetComponent<engine::Canvas>();
    engine::Camera& world = *engine::Camera::Main();
    hud.SetEnabled(false);
    world.SetEnabled(false);
    const engine::Bitmap without = game->Capture();
    hud.SetEnabled(true);
    world.SetEnabled(true);
    int differing = 0;
    // A channel may differ by up to 2 without counting, which lets rounding pass.
    for (size_t i = 0; i < withGame.rgba.size(); ++i) differing += std::abs(withGame.rgba[i] - without.rgba[i]) > 2;
    return differing > 0;
  };
  Start();
  const Ref<Object> comic = CartoonManager::Instance->GetObject();
  const Ref<engine::Image> backdrop = comic->Find("ComicPanel")->GetComponent<engine::Image>();
  const Ref<engine::Image> firstPicture = comic->Find("ComicPanel/Page1/Backdrop")->GetComponent<engine::Image>();
  // Whatever colours the scene gives them, the story starts them opaque black.
  for (engine::Image* image : {&*backdrop, &*firstPicture}) image->SetColor({1, 0.5f, 0, 0});
  game->Wait(8);
  EXPECT_EQ(backdrop->GetColor(), engine::kBlack);
  EXPECT_EQ(firstPicture->GetColor(), engine::kBlack);
  const Ref<engine::CanvasGroup> backing = comic->Find("Backing")->GetComponent<engine::CanvasGroup>();
  const Ref<engine::Image> lastPage = comic->Find("ComicPanel/Page3/Hero")->GetComponent<engine::Image>();
  int pageTurns = 0, sampled = 0;
  // The last clearly high or low opacity of the panel. Values from 0.6 to 0.95 leave it alone, so
  // one fade counts once: 1, 0.8, 0.59 is one page turn, and the next needs the panel above 0.95
  // again first.
  float panelWas = 1;
  // Taps through every page: while a page gives way to the next, the page behind stays whole.
  for (int frame = 0; comic->IsActive() && frame < 60 * drive::Driver::kFramesPerSecond; ++frame) {
    // A tap every 20 frames and plain steps between them, so that frames in the middle of a fade
    // are looked at too.
    frame % 20 == 0 ? game->Tap({540, 1000}) : game->Step();
    const float panel = comic->Find("ComicPanel")->GetComponent<engine::CanvasGroup>()->Alpha();
    if (panel < 0.6f && panelWas > 0.95f && lastPage->GetColor().a == 0) ++pageTurns;
    if (panel < 0.6f || panel > 0.95f) panelWas = panel;
    // Once the last page has begun to show, its fade may reveal the game, so the checks stop
    // there.
    if (lastPage->GetColor().a == 0) {
      ASSERT_EQ(backing->Alpha(), 1) << "frame " << frame;
      ASSERT_EQ(backdrop->GetColor(), engine::kBlack) << "frame " << frame;
      if (panel < 0.55f) {
        ++sampled;
        ASSERT_FALSE(showsTheGame()) << "frame " << frame << ", panel at " << panel;
      }
    }
  }
  // Three pages have two turns between them; the fade at the end is left out by the condition on
  // the last page.
  EXPECT_EQ(pageTurns, 2);
  EXPECT_GE(sampled, 2);
  EXPECT_FALSE(comic->IsActive());
  // Also proves the comparison itself: if it could not see the game here, the samples above would
  // have meant nothing.
  EXPECT_TRUE(showsTheGame());
}

TEST_F(ScreensTest, MutedMusicStaysMutedAfterARestart) {
  Play(1, 1);
  Tap("SettingsButton");
  Tap("SetUpUIContoll.CloseBackGround");
  Restart();
  EXPECT_FALSE(SoundPlayer::instance->bg_Music->IsPlaying());
  Tap("SettingsButton");
  // The same button turns the music off and on, so this second tap, after the restart, must bring
  // it back.
  Tap("SetUpUIContoll.CloseBackGround");
  EXPECT_TRUE(SoundPlayer::instance->bg_Music->IsPlaying());
}

TEST_F(ScreensTest, ARollLeftWithoutAChoiceResumesAndIsFreeFromTheListOnce) {
  // Two level 1 turrets with a best level of 1: their merge makes the first level 2, which opens
  // the skill roll and stops time.
  Play(3, 1, {1, 1});
  Merge(0, 1);
  EXPECT_EQ(QuorinTime::timeScale(), 0);
  Tap("FormSkillRolling.Close");
  EXPECT_EQ(QuorinTime::timeScale(), 1);
  EXPECT_FALSE(TimeManager::instance->IsPaused());

  Tap("SkillsButton");
  // The first roll from the list costs nothing because the one before was left without a choice;
  // the second takes 3 of the 20 gems.
  for (const int gemsLeft : {20, 17}) {
    Tap("adRestSkill.ClickGEMButton");
    Tap("SkillSelect.select");
    EXPECT_EQ(Progress().Gems, gemsLeft);
  }
  EXPECT_TRUE(Shows(std::string(Progress().getSkill(1)->name())));
}

TEST_F(ScreensTest, EveryReelNamesAndExplainsTheSkillItShows) {
  Play(3, 1, {1, 1});
  Merge(0, 1);
  ASSERT_TRUE(IsOpen("FormSkillRolling"));
  const Ref<Object> form = FormBase::FindForm("FormSkillRolling");
  const auto text = [&](const std::string& path) { return form->Find(path)->GetComponent<engine::Text>()->GetText(); };
  // Heights are compared on the screen, since the icons move with their strip while the window
  // stands still.
  const auto middleY = [](Object& object) { return engine::RectTransform::Of(object).ScreenRect().Center().y; };
  std::map<std::string, std::string> effectOf;
  // The spin, and the spin after a video, each to its rest.
  constexpr int kSpinFrames = 4 * drive::Driver::kFramesPerSecond;
  for (int frame = 0; frame < 2 * kSpinFrames; ++frame) {
    // The first half follows the opening spin; at its end the tap asks for a new spin, which the
    // second half follows.
    if (frame == kSpinFrames) game->TapButton("SkillSelect.PlayAdsAndReRollSills");
    game->Step();
    for (const std::string reel : {"LeftReel", "MiddleReel", "RightReel"}) {
      const std::string caption = text("Panel/Reels/" + reel + "/SkillName");
      if (caption.empty()) continue;  // the spin takes its first step
      Object& window = *form->Find("Panel/Reels/" + reel + "/Well/Window");
      Ref<Object> nearest;
      for (const Ref<Object>& icon : window.Find("Strip")->Children()) {
        // The icon nearest to the window's middle is the one the player sees, so the caption has
        // to name that one at every frame of the spin.
        if (!nearest || std::abs(middleY(*icon) - middleY(window)) < std::abs(middleY(*nearest) - middleY(window)))
          nearest = icon;
      }
      std::string iconOf;
      for (int kind = 0; kind < Skill::kTypeCount; ++kind) {
        // Finds the skill by its picture, independently of the caption. If no kind has this
        // sprite, iconOf stays empty and the comparison fails.
        if (Skill::GetSpriteByType(Skill::eType(kind)) == nearest->GetComponent<engine::Image>()->GetSprite())
          iconOf = Skill::GetNameByType(Skill::eType(kind));
      }
      ASSERT_EQ(caption, iconOf) << reel << ", frame " << frame;
      effectOf[caption] = text("Panel/Reels/" + reel + "/Effect/Line");
    }
  }
  // Each skill has its own line.
  std::set<std::string> effects;
  for (const auto& [skill, effect] : effectOf) effects.insert(effect);
  // Requires that the two spins have shown every kind at least once; the next line then requires
  // that no two kinds share an explanation.
  EXPECT_EQ(effectOf.size(), Skill::kTypeCount);
  EXPECT_EQ(effects.size(), Skill::kTypeCount);
  EXPECT_FALSE(effects.contains(""));
}

TEST_F(ScreensTest, TheRollsPowerGaugeIsOneCooldownsDamageAgainstTheBestRobotsAndTheFiguresTellLevelsApart) {
  // Damage in one cooldown is 7 x level x cooldown; the most is level 26's, 7 x 26 x 0.8.
  struct Case {
    int level;
    float fill;
  };
  // Each fill is level x cooldown / (26 x 0.8), as the 7 cancels out: level 5 gives 5 x 0.24 /
  // 20.8, about 0.06. Level 45 reaches only about 0.67, because its cooldown of 0.31 is much
  // shorter than level 26's 0.8.
  constexpr Case kCases[] = {
      {1, 0.35f / 20.8f},      {3, 3 * 0.29f / 20.8f}, {5, 5 * 0.24f / 20.8f}, {6, 6 * 0.1f / 20.8f}, {26, 1},
      {45, 45 * 0.31f / 20.8f}};
  const auto powerFill = [] {
    const Ref<Object> form = FormBase::FindForm("FormSkillRolling");
    return form->Find("Panel/Stage/Power/Fill")->GetComponent<engine::Image>()->FillAmount();
  };
  Play(1, 1);
  for (const bool fireBoost : {false, true}) {
    // A fire boost doubles what a robot deals, so its gauge, but not the mark of a full one, also when the boost was
    // running at the start.
    if (fireBoost) {
      // Ten minutes outlast the restart and all the cases after it, so the boost is still running
      // at each check.
      Progress().TurboDueTimeFireX2 = engine::Time::LocalNow().AddSeconds(600);
      Restart();
    }
    for (const Case& test : kCases) {
      FormSkillRolling::Open(test.level);
      game->Wait(0.5);
      // Doubling is capped at a full gauge: level 45 would come to about 1.34 and shows 1.
      const float expected = fireBoost ? std::min(2 * test.fill, 1.0f) : test.fill;
      EXPECT_NEAR(powerFill(), expected, 1e-4) << "level " << test.level << (fireBoost ? ", fire boost" : "");
    }
  }

  std::set<std::string> powers, speeds;
  for (const int level : {2, 3, 4}) {
    FormSkillRolling::Open(level);
    game->Wait(0.5);
    const Ref<Object> form = FormBase::FindForm("FormSkillRolling");
    powers.insert(form->Find("Panel/Stage/Power/Figure")->GetComponent<engine::Text>()->GetText());
    speeds.insert(form->Find("Panel/Stage/Speed/Figure")->GetComponent<engine::Text>()->GetText());
  }
  // Three levels must give three different figures; two that round to the same text would make the
  // set smaller.
  EXPECT_EQ(powers.size(), 3);
  EXPECT_EQ(speeds.size(), 3);
  EXPECT_TRUE(speeds.contains("3.1/s"));
}

TEST_F(ScreensTest, AValuableTurretIsKeptOrScrappedAsAnswered) {
  // Level 8 is close enough to the best level of 10 that the bin asks first. The refusal must
  // leave the turret in its slot, and the consent must empty the slot, which reads as level 0.
  Play(3, 10, {10, 8});
  Trash(1);
  Tap("FormDeletCheck.ChooseNotDelete");
  EXPECT_EQ(LevelAt(1), 8);
  Trash(1);
  Tap("FormDeletCheck.ChooseDelete");
  EXPECT_EQ(LevelAt(1), 0);
}

TEST_F(ScreensTest, TheFirstDefeatSuggestsAndLaterOnesOnlyShowTheBannerUntilTenMinutesHavePassed) {
  constexpr double kMinute = 60;
  // No turrets are placed, so the enemies get through and the wave is lost.
  Play(3, 5);
  ASSERT_TRUE(Opens("FaildUI"));
  EXPECT_TRUE(drive::FindButton("Solution1")) << "a new player has never been shown the ways to get stronger";
  EXPECT_EQ(Progress().LastFailTime, Time::LocalNow());
  Tap("Solution0");
  EXPECT_GT(Common::CM_FireX2HoldTime(), 290);

  // Five minutes keep the next three defeats within ten minutes of the panel. The second jump adds
  // five more, and with the time played between them the total passes ten.
  Time::JumpWallClock(5 * kMinute);
  for (int defeat = 2; defeat <= 4; ++defeat) {
    ASSERT_TRUE(Opens("FaildUI")) << defeat;
    EXPECT_FALSE(drive::FindButton("Solution0")) << "defeat " << defeat << " in a row";
    // Without the panel the fight must resume by itself, with nothing to tap.
    EXPECT_TRUE(WaitUntil([] { return Waves().IsFighting(); }, 4));
  }
  EXPECT_EQ(Progress().failCount, 0) << "with the builder, defeats are not counted";
  Time::JumpWallClock(5 * kMinute);
  ASSERT_TRUE(Opens("FaildUI"));
  EXPECT_TRUE(drive::FindButton("Solution1")) << "more than ten minutes after it was last shown";
}

struct FirstDefeat {
  int stage;
  /// How long ago the panel was last shown; none for never.
  std::optional<int> minutesAgo;
  int failCount;
  bool suggests;
};

class FailScreenTest : public ScreensTest, public testing::WithParamInterface<FirstDefeat> {};

TEST_P(FailScreenTest, TheStageAndTheTimeSinceThePanelWasShownDecideIt) {
  const FirstDefeat& defeat = GetParam();
  // The start time is taken before the game runs, so the seeded times are counted back from the
  // same clock that the game will start with.
  const engine::DateTime start = options.now;
  if (defeat.minutesAgo) {
    // The defeats were counted today, which the first frame does not start anew.
    SeedProgress(fmt::format(R"({{"LastFailTime": "{}", "failCount": {}, "_dbTime": "{}"}})",
                             start.AddSeconds(-60.0 * *defeat.minutesAgo).Format("yyyy-MM-ddTHH:mm:ss"),
                             defeat.failCount, start.Format("MM/dd/yyyy")));
  }
  Play(defeat.stage, 5);
  ASSERT_TRUE(Opens("FaildUI"));
  EXPECT_EQ(drive::FindButton("Solution1").has_value(), defeat.suggests);
}

// The cases sit on both sides of each limit: stages 1 and 2 never suggest, stage 3 does. Ten
// minutes since the panel are too few and eleven enough, but a count of 3 brings it after only
// five, where a count of 2 does not.
INSTANTIATE_TEST_SUITE_P(Defeats, FailScreenTest,
                         testing::Values(FirstDefeat{1, std::nullopt, 0, false}, FirstDefeat{2, std::nullopt, 0, false},
                                         FirstDefeat{3, std::nullopt, 0, true}, FirstDefeat{3, 10, 0, false},
                                         FirstDefeat{3, 11, 0, true}, FirstDefeat{3, 5, 2, false},
                                         FirstDefeat{3, 5, 3, true}),
                         [](const auto& info) {
                           const FirstDefeat& defeat = info.param;
                           return fmt::format("Stage{}After{}MinutesWithCount{}", defeat.stage,
                                              defeat.minutesAgo ? std::to_string(*defeat.minutesAgo) : "Endless",
                                              defeat.failCount);
                         });

TEST_F(ScreensTest, AMapsGiftComesOnceAndALockedMapStaysShut) {
  // Stage 8 has opened the second map but not the third, which needs level 15.
  Play(8, 1);
  Tap("MapButton");
  EXPECT_TRUE(Shows("LEVEL 15"));
  Tap("Map3");
  EXPECT_EQ(Progress().currentMapNub(), 1);
  EXPECT_TRUE(Shows("Reach level 15 to open this map"));
  // The map that has opened shows its gift, and a tap on it takes the gift as the button does.
  Tap("Map2");
  ASSERT_TRUE(IsOpen("FormRewards"));
  EXPECT_FALSE(drive::FindButton("FormLevelMap.onGiftBoxClick"));
  // The boxes are opened one after another until the button to close appears. HasFailure ends the
  // loop when a tap finds no box, which would otherwise repeat for ever.
  while (!drive::FindButton("FormRewards.OnClose") && !HasFailure()) {
    Tap("FormRewards.OnBoxClick");
    game->Wait(3);
  }
  Tap("FormRewards.OnClose");
  EXPECT_EQ(LevelSwitch::instance->currentLevel, LevelSwitch::instance->levelList[1]);
  Tap("Map1");
  Tap("MapButton");
  EXPECT_TRUE(Shows("NEXT SCENE :8/"));
  // The gift has been taken, so this time the tap travels to the map instead of opening the
  // rewards.
  Tap("Map2");
  EXPECT_EQ(Progress().currentMapNub(), 2);
}

TEST_F(ScreensTest, TheMapTurnsByWholeAreas) {
  Play(28, 1);
  Tap("MapButton");
  const engine::RectTransform& strip =
      *FormBase::FindForm("FormMap")->GetComponentInChildren<engine::ScrollView>()->Content();
  // Positions are measured from here, with the first area in view; each area is 950 further to the
  // left.
  const float first = strip.AnchoredPosition().x;
  const Vec2 middle = engine::kScreenSize / 2.0f;
  // Each swipe starts where the last one left the map. 250 is too short to turn in either
  // direction, 400 turns one area, a second 400 stays at the last area, and 600 goes back to the
  // first.
  for (const auto& [swipe, areas, name] : {std::tuple(-250.0f, 0, "1.THE ARCTIC"),
                                           {-400.0f, 1, "2.THE SOUTH"},
                                           {-400.0f, 1, "2.THE SOUTH"},
                                           {250.0f, 1, "2.THE SOUTH"},
                                           {600.0f, 0, "1.THE ARCTIC"}}) {
    game->Drag(middle - Vec2(swipe / 2, 0), middle + Vec2(swipe / 2, 0));
    game->Wait(0.5);
    EXPECT_NEAR(strip.AnchoredPosition().x, first - 950.0f * areas, 0.5f) << swipe;
    EXPECT_TRUE(Shows(name)) << swipe;
  }
}

TEST_F(ScreensTest, TheMapWindowsClaimAMapAndTravelThere) {
  Play(28, 1);
  Tap("MapButton");
  // The window is inactive until it is opened, so a search of active objects alone would miss it.
  engine::FindComponent<FormMapBuyWindow>(engine::Search::IncludeInactive)->OnOpenUI();
  Tap("FormCompleted.OnCoinReward");
  engine::FindComponent<FormMapSelect>(engine::Search::IncludeInactive)->OnOpenUI();
  Tap("FormCompleted.OnAdReward");
  EXPECT_TRUE(WaitUntil([] { return Progress().currentMapNub() == 5; }, 10));
  EXPECT_FALSE(IsOpen("FormMap"));
}

TEST_F(ScreensTest, TheExtraUpgradeRaisesItsTurret) {
  Play(1, 2, {1});
  // Hands the offer the only turret on the board, instead of waiting for the game to make the
  // offer.
  ExtraUpdata::instance->turret = engine::FindComponent<IMergeTurretInstance>();
  ExtraUpdata::instance->UpdataAgainUI();
  Tap("ExtraUpdata.ClickRVButton");
  EXPECT_TRUE(WaitUntil([] { return LevelAt(0) == 2; }, 10));
}

TEST_F(ScreensTest, TheEncyclopediaHidesWhatWasNotMet) {
  Play(2, 1);
  game->OpenForm("FormZombie");
  Tap("ZombieTab");
  EXPECT_TRUE(Shows("Jogger"));
  constexpr float kCellPitch = 202;
  // Aims two cells to the right of the first button found, at a monster that stage 2 has not met
  // yet.
  game->Tap(drive::FindButton("MonsterPreviewCell.OnClick")->point + Vec2(2 * kCellPitch, 0));
  EXPECT_TRUE(Shows("LEVEL UP TO UNLOCK"));
}

TEST_F(ScreensTest, WithoutTheBuilderTheFenceCanBeSavedAndAWaveRevived) {
  Play(5, 5);
  Common::CM_UseBuilder = false;
  ASSERT_TRUE(Opens("Fence"));
  Tap("FormCompleted.OnGemReward");
  EXPECT_FALSE(IsOpen("Fence"));
  ASSERT_TRUE(Opens("LevelFail"));
  // Remembered before the revival, which has to resume this same wave and not an earlier one.
  const int lostWave = Waves().waveNow();
  Tap("FormCompleted.OnGemReward");
  ASSERT_TRUE(WaitUntil([] { return Waves().IsFighting(); }, 4));
  EXPECT_EQ(Waves().waveNow(), lostWave);
  // Saving the fence and reviving the wave together take 10 of the 20 gems.
  EXPECT_EQ(Progress().Gems, 10);
}

TEST_F(ScreensTest, WithoutTheBuilderGemsTripleAWonStage) {
  Play(5, 5);
  Common::CM_UseBuilder = false;
  game->Wait(3);
  // Jumps straight to the wave that brings the boss, then deals it far more damage than it can
  // have, so the stage is won at once.
  Waves().SetWaveNow(4);
  Waves().reSpawn();
  ASSERT_TRUE(WaitUntil([] { return Waves().isInBossFight(); }));
  Waves().Enemies().front()->GetDamageable().justDamage(1e20f);
  ASSERT_TRUE(Opens("LevelComplete"));
  // Read with the form already open, so the difference below is the reward alone.
  const float before = Progress().Gold();
  Tap("FormCompleted.OnGemReward");
  game->Wait(3);
  EXPECT_EQ(Progress().Gold(), before + 3);
  EXPECT_TRUE(Waves().IsFighting());
}

TEST_F(ScreensTest, WithoutTheBuilderAMergeTakesOneResultAndRecyclingLifts) {
  // Merging two level 3 turrets would give level 4; paying gems makes it 5. The turret dragged
  // away leaves slot 0 empty, and the result stands in slot 1.
  Play(6, 15, {3, 3, 2});
  Common::CM_UseBuilder = false;
  Merge(0, 1);
  Tap("FormCompleted.OnGemReward");
  EXPECT_EQ(LevelAt(0), 0);
  EXPECT_EQ(LevelAt(1), 5);
  EXPECT_FALSE(drive::FindButton("ADBtn"));
  // Dropping the result on the bin brings an offer as well, and gems then lift it from 5 to 12
  // instead of scrapping it.
  Trash(1);
  Tap("FormCompleted.OnGemReward");
  EXPECT_EQ(LevelAt(1), 12);
}

TEST_F(ScreensTest, WithoutTheBuilderTheCatchUpVideoEndsBothOffers) {
  // The best level of 20 is far ahead of the pair, so the video lifts the merged turret to 18 and
  // closes the upgrade form too.
  Play(6, 20, {3, 3});
  Common::CM_UseBuilder = false;
  Merge(0, 1);
  Tap("ADBtn");
  EXPECT_TRUE(WaitUntil([] { return LevelAt(1) == 18; }, 10));
  EXPECT_FALSE(IsOpen("FormMergeUpgrade"));
  EXPECT_EQ(QuorinTime::timeScale(), 1);
}

TEST_F(ScreensTest, WithoutTheBuilderShortCoinsAndPackagesBringOffers) {
  Play(9, 8);
  Common::CM_UseBuilder = false;
  // With no coins the purchase cannot go through and the gift of coins is offered instead; its
  // date is then today's.
  Progress().SetGold(0);
  Tap("BuyButton");
  EXPECT_EQ(Progress().GoldGiftRestTime.Date(), Time::LocalNow().Date());
  FormBase::CloseForm("FormGoldRewardFive");
  // Puts the chest's counter at its waiting limit, so that a package arrives now and not after the
  // full wait.
  TreasureChestControl::instance->times = TreasureChestControl::TREASURE_TIME_WAIT;
  game->Wait(1);
  for (const drive::SlotState& slot : drive::Slots()) {
    if (slot.inChest) game->Tap(slot.point);
  }
  EXPECT_GE(std::ranges::count(Events(), "game_robotpackage_show"), 1);
}

TEST_F(ScreensTest, WithoutTheBuilderAPackageOpensForGemsOrIsThrownAway) {
  Play(9, 8);
  Common::CM_UseBuilder = false;
  // Switches the waves off, so that no defeat or banner comes between the steps and only the
  // packages change the board.
  Waves().GetObject().SetActive(false);
  const auto robots = [] { return std::ranges::count_if(drive::Slots(), [](auto& slot) { return slot.level > 0; }); };
  // The first package is thrown away and leaves no robot; the second is opened for 5 of the 20
  // gems and leaves one.
  for (const auto& [button, robotsLeft] : {std::pair{"FormTreasure.OnNoThanks", 0}, {"GemButton", 1}}) {
    TreasureChestControl::instance->times = TreasureChestControl::TREASURE_TIME_WAIT;
    game->Wait(2);
    for (const drive::SlotState& slot : drive::Slots()) {
      if (slot.inChest) game->Tap(slot.point);
    }
    Tap(button);
    game->Wait(1);
    EXPECT_EQ(robots(), robotsLeft) << button;
  }
  EXPECT_TRUE(std::ranges::none_of(drive::Slots(), &drive::SlotState::inChest));
  EXPECT_EQ(Progress().Gems, 15);
}

TEST_F(ScreensTest, ASkippedOrFailedVideoNeitherLiftsARobotNorRollsASkill) {
  Play(6, 15, {3, 3});
  Waves().GetObject().SetActive(false);
  const auto watchBadly = [&](const std::string& button) {
    for (const sdk::AdBehaviour outcome : {sdk::AdBehaviour::Skip, sdk::AdBehaviour::Fail}) {
      // A skipped video may already have closed the offer, and then there is nothing left to try a
      // failing one on.
      if (outcome == sdk::AdBehaviour::Fail && !drive::FindButton(button)) break;
      sdk::Desktop().ads.SetBehaviour(outcome);
      Tap(button);
      game->Wait(5);
    }
  };
  Tap("SkillsButton");
  watchBadly("adRestSkill.ClickButton");
  EXPECT_FALSE(IsOpen("FormSkillRolling"));
  FormBase::CloseForm("FormTowerSkills");
  game->Wait(1);

  Common::CM_UseBuilder = false;
  Merge(0, 1);
  watchBadly("FormCompleted.OnAdReward");
  // Two level 3 turrets make at most level 4 by an ordinary merge; anything higher would mean that
  // the unwatched video had paid.
  EXPECT_LE(LevelAt(1), 4);
}

TEST_F(ScreensTest, TheFreeUpgradeRaisesATurretThatHasNoTwin) {
  // Levels 1 and 2 cannot merge with each other, and after two minutes the free upgrade has come
  // up. It raises the level 1 turret, although there is no second one like it.
  Play(1, 2, {1, 2});
  Waves().GetObject().SetActive(false);
  game->Wait(120);
  Tap("FreeUpdate.ClickButton");
  EXPECT_TRUE(WaitUntil([] { return LevelAt(0) == 2; }, 10));
}

TEST_F(ScreensTest, ScenePopupsPayOnceAndLetTimeRun) {
  Play(1, 1);
  LevelUpPopup::instance()->Show(101);
  Tap("LevelUpPopup.Close");
  engine::FindComponent<BossLevelResultUI>()->showSuccess();
  Tap("BossLevelResultUI.callBack");
  game->Wait(8);
  // The 20 seeded gems and the pay of both popups; a popup that paid twice would raise the sum.
  EXPECT_EQ(Progress().Gems, 20 + 6 + 1);
  EXPECT_EQ(QuorinTime::timeScale(), 1);
}

}  // namespace
}  // namespace play
