/*
 * Drives the whole game through starts, quits, kills and pauses, and checks what it writes,
 * restores and offers the player. A test that needs a past seeds the store before the game starts,
 * then reads the outcome from the progress in memory, the stored text, the screen, the log or the
 * reported events. Memory and store may differ between saves, and several tests rest on that
 * difference. The clock starts at noon on 15 January 2030, and the seeded times are chosen around
 * it.
 */
#include "core/boot/game_main.h"
#include "core/boot/loading_panel.h"
#include "core/data/common.h"
#include "core/economy/turbo_managers.h"
#include "core/progress/merge_progress.h"
#include "engine/store/key_value_store.h"
#include "tests/play/play_test.h"
#include "tools/format/string_util.h"

namespace game {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// In seconds, the unit of Restart, JumpWallClock and AddSeconds.
constexpr double kHour = 3600;

// The file format: no key may move, or change its type or default.
constexpr std::string_view kFirstDocument = R"({
"PurchaseAmount":{},"TurretData":{},"InventoryData":{},"_Gold":25.0,"Gems":0,"DidTutorial":false,
"DidShootTutorial":false,"XP":0,"TurboDueTimeFireX2":"@never","TurboDueTimeCoinX2":"@never","Level":1,"WaveLevel":1,
"_HighestUpgradeLevel":1,"waveNow":0,"LogOutTime":"@now","LastADTime":"@now","level_turrestBaseList_Map":{},
"level_virtualCount_Map":{},"level60_virtualCount":[],"newPackStart":"@now","silverStart":"@now",
"level_Skill_Maps":[{},{},{},{},{},{},{}],"continentIndex":0,"LevelDamgeScaleDic":null,"dic":null,
"beginnerGuideDic":{},"_signdays":0,"curWave":1,"signInTime":"@never","MergeUpgradeTime":"@never",
"RecycleUpgradeTime":"@never","GoldGiftRestTime":"@never","umvShowUpTime":"@never","LastRV4GemTime":"@never",
"LastRV4SilverTime":"@never","FirstLoginTime":"@never","isSignIn":false,"zhupaoShejiShiJianLast":"@never",
"soundEffect":true,"bg_Music":true,"isGrade":false,"hasWatchedCartoon":0,"hasWatchedJingongLife":0,
"isGuideSkill":false,"skillNums":2,"firstWuRenJi":true,"gameTime":0.0,"userLevel":0,"firstFail":false,
"_currentMapNuB":1,"stageNub":0,"mapInfo":[1,0,0,0,0,0],"uavLeftTime":300.0,"AutoMergeTime":0.0,"_newer":0,
"FuncInfos":[-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,
-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1],
"failCount":0,"reviveCount":0,"spintimes":3,"isnew":1,"ispaid":0,"isbuygift":0,"isbuydiamond":0,"isnoads":0,
"gotnewerpack":0,"rvcount":0,"passcount":0,"_guideStat":0,"_builderLevel":1,"LastFailTime":"@never","_spaceLevel":1,
"addtimes":5,"_skillLevel":[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1],"offlineParam":[1.0],
"_item":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"_tdMergeTimes":0,"_tdADS":0,"_tdWinTimes":0,"_taskdb":[],
"_mechadb":[],"_dbTime":"09/03/1984 00:00:00 AM","logon":false})";

class StartUpTest : public play::PlayTest {
 protected:
  // Asks for the instance at each call, so no test holds a reference across a restart.
  static MergeProgress& Progress() { return MergeProgress::Instance(); }
  // The raw text last written, which lags behind Progress() until the next save.
  static std::string Stored() { return engine::Prefs().GetString(MergeProgress::kStoreKey); }
  static bool IsLoading() { return static_cast<bool>(engine::FindComponent<LoadingPanelController>()); }
};

TEST_F(StartUpTest, TheFirstStartWritesTheDefaultDocument) {
  using tools::StringUtil::Replace;
  Start();
  const std::string withTimes =
      Replace(Replace(kFirstDocument, "@never", "0001-01-01T00:00:00.000Z"), "@now", "2030-01-15T12:00:00.000Z");
  // The line ends are there only for reading. The comparison is exact, so key order, spacing and
  // number form (25.0, not 25) count too.
  EXPECT_EQ(Stored(), Replace(withTimes, "\n", ""));
  // The stored text still says isnew 1 and _newer 0: the defaults are written first, and the first
  // day's changes so far live only in memory.
  EXPECT_EQ(Progress().isnew, 0);
  EXPECT_EQ(Progress().newer(), 1);
  EXPECT_EQ(Progress().FirstLoginTime.Date(), options.now.Date());
}

TEST_F(StartUpTest, LoadingHoldsTimeForEightSeconds) {
  // With the comic already watched, the loading screen lifts by itself.
  SeedProgress(R"({"hasWatchedCartoon": 1})");
  Start();
  // The two waits bracket the limit: still loading at 7.9 seconds, gone at 8.1.
  game->Wait(7.9);
  EXPECT_TRUE(IsLoading());
  EXPECT_EQ(Time::Scale(), 0);
  game->Wait(0.2);
  EXPECT_FALSE(IsLoading());
  EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(StartUpTest, ASavedGameComesBackWithItsPricesBoostsAndUnlocks) {
  // The coin boost ends ten minutes after the starting clock and the fire boost ended a minute
  // before it, so only the first may still double.
  SeedProgress(R"({"WaveLevel": 16, "isnew": 0, "_builderLevel": 6, "TurboDueTimeCoinX2": "2030-01-15T12:10:00.000Z",
                   "TurboDueTimeFireX2": "2030-01-15T11:59:00.000Z"})");
  StartPlaying();
  EXPECT_EQ(Common::TurretBuyPrice(), 48);
  EXPECT_EQ(Common::GetRandomMechaBuyButton(), 6);
  EXPECT_TRUE(CoinTurboManager::instance()->IsDoubled);
  EXPECT_FALSE(FireTurboManager::instance()->IsDoubled);
  EXPECT_EQ(Common::CM_UnlockedNormalIndex->back(), 9);
  EXPECT_EQ(Common::CM_UnlockedBossIndex->back(), 18);
  EXPECT_THAT(*Common::CM_unlockedMapIndex, ElementsAre(1, 2, 3));
}

TEST_F(StartUpTest, QuittingAndPausingSaveWithTheTimeOfLeavingButACrashDoesNot) {
  StartPlaying();
  Progress().ChangeGems(5);
  const DateTime leftAt = Time::LocalNow();
  // The minute away separates the two candidates: a LogOutTime taken on return would be 60 seconds
  // off.
  Restart(60);
  EXPECT_EQ(Progress().Gems, 5);
  EXPECT_NEAR(Progress().LogOutTime - leftAt, 0, 0.001);

  Progress().ChangeGems(1);
  game->SetPaused(true);
  // Added after the pause has saved, so the kill loses it: 5 + 1 = 6 remains, not 106.
  Progress().ChangeGems(100);
  Kill();
  Start();
  EXPECT_EQ(Progress().Gems, 6);
}

TEST_F(StartUpTest, EveryUnreadableDocumentIsKeptBesideTheNewOneAndTheLogSaysWhatFailedAndWhere) {
  // The first has text where a number belongs, the second a list. The second also holds a sound
  // Gems, to show that nothing is salvaged from a refused document.
  const std::string unreadable[] = {R"({"Gems": "many"})", R"({"Level": [2], "Gems": 4})"};
  for (const std::string& text : unreadable) {
    SeedPref(MergeProgress::kStoreKey, text);
    Start();
    EXPECT_EQ(Progress().Gold(), 25);
    Kill();
  }
  // Nothing is seeded this time, so this start must add no third error to the two expected below.
  Start();
  const std::string file = folder / "prefs.db";
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre(AllOf(HasSubstr(R"("Gems")"), HasSubstr("started afresh"),
                                HasSubstr("PlayerProgress3.corrupt-1 in " + file)),
                          AllOf(HasSubstr(R"("Level")"), HasSubstr("PlayerProgress3.corrupt-2 in " + file))));
  EXPECT_EQ(engine::Prefs().GetString("PlayerProgress3.corrupt-1"), unreadable[0]);
  EXPECT_EQ(engine::Prefs().GetString("PlayerProgress3.corrupt-2"), unreadable[1]);
  EXPECT_EQ(Progress().Gems, 0);
}

TEST_F(StartUpTest, ANightAwayStartsANewDayWhetherTheGameWasClosedOrPaused) {
  SeedProgress(R"({"isnew": 0, "_dbTime": "01/15/2030 09:00:00 AM", "_newer": 1, "spintimes": 0})");
  StartPlaying();
  // 13:00 on the same day as _dbTime, so the used-up spins stay at 0.
  Restart(kHour);
  EXPECT_EQ(Progress().spintimes, 0);
  // 20 hours on from 13:00 is 09:00 the next day: less than a full day, yet a new date, which is
  // what counts.
  Restart(20 * kHour);
  EXPECT_EQ(Progress().spintimes, 3);
  game->SetPaused(true);
  Time::JumpWallClock(24 * kHour);
  game->SetPaused(false);
  EXPECT_EQ(Progress().newer(), 3);
}

TEST_F(StartUpTest, ANewPlayersFirstDayHandsOutItsDailyGiftsOnce) {
  Start();
  // Both differ from what a fresh start gives (3 and 5), so a second handout on the same day would
  // show.
  Progress().spintimes = 1;
  Progress().addtimes = 2;
  Restart(kHour);
  EXPECT_EQ(Progress().spintimes, 1);
  EXPECT_EQ(Progress().addtimes, 2);
  EXPECT_EQ(Progress().newer(), 1);
  Restart(20 * kHour);
  EXPECT_EQ(Progress().spintimes, 3);
  EXPECT_EQ(Progress().newer(), 2);
}

TEST_F(StartUpTest, AnAbsenceIsOfferedOnce) {
  // The popup reports its opening, and the late opener does so too.
  constexpr int kPromptOffer = 1;
  constexpr int kLateOffer = 2;
  // Forgets earlier calls first, so the count covers this absence alone, and waits long enough for
  // the late opener to have its turn.
  const auto showEvents = [&](double secondsAway) {
    ForgetCalls();
    game->SetPaused(true);
    Time::JumpWallClock(secondsAway);
    game->SetPaused(false);
    game->Wait(3.5);
    return std::ranges::count(Events(), "game_offline_show");
  };
  // A brand-new player gets only the late offer.
  StartPlaying();
  // The limit lies between these two: 120 seconds away offers nothing, 121 does.
  EXPECT_EQ(showEvents(120), 0);
  EXPECT_EQ(showEvents(121), kLateOffer);

  Quit();
  // Seeded only after the quit, since quitting saves.
  SeedProgress(R"({"WaveLevel": 5, "beginnerGuideDic": {"7": 1, "8": 1}})");
  options.now = options.now.AddSeconds(10 * kHour);
  StartPlaying();
  // The start has already moved the time of leaving up to now, so the same ten hours can't be
  // counted again.
  EXPECT_NEAR(Progress().LogOutTime - options.now, 0, 0.1);
  // The late offer, left open at the quit, comes back before the ten hours.
  EXPECT_TRUE(IsOpen("FormOffline") && !Shows("120"));
  game->TapButton("Collect");
  game->Wait(1);
  EXPECT_TRUE(IsOpen("FormOffline") && Shows("120"));
  game->TapButton("Collect");
  game->Wait(1);
  // Exactly one event: the prompt popup opens and the late opener stays silent for the same
  // absence.
  EXPECT_EQ(showEvents(kHour), kPromptOffer);
}

TEST_F(StartUpTest, QueuedNewsIsShownASecondApart) {
  StartPlaying();
  Common::getTips = {"first news", "second news"};
  game->Wait(0.9);
  EXPECT_TRUE(Shows("first news"));
  game->Wait(0.3);
  EXPECT_TRUE(Shows("second news"));
}

TEST_F(StartUpTest, TheWipeKeyActsOnlyForDevelopers) {
  SeedProgress(R"({"Gems": 7})");
  StartPlaying();
  game->PressKey("Delete");
  EXPECT_EQ(Progress().Gems, 7);

  // Set before the restart, so that the next start runs with it.
  OverrideSettings({{"developerKeys", true}});
  Restart();
  // Held across the wipe: the reference turns empty once the old GameMain is gone, which tells a
  // real reload from mere changed values.
  const Ref<GameMain> before = GameMain::instance();
  game->PressKey("Delete");
  game->Wait(1);
  EXPECT_THAT(Stored(), HasSubstr(R"("Gems":0,)"));
  EXPECT_FALSE(before);
  EXPECT_TRUE(GameMain::instance() && IsLoading());
}

}  // namespace
}  // namespace game
