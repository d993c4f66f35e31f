#include "engine/store/key_value_store.h"
#include "tests/ui/offers_test.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;
constexpr const char* kKeptKey = "OfflineEarnings";
// At stage 6, 240 minutes (the most that counts) are worth 240 x 6 / 10 coins.
constexpr float kADay = 144;

/// The offer of the coins earned while away, interrupted by saves, kills and quits.
class KeptOfflineTest : public OffersTest {
 protected:
  /// A player at stage 6 comes back after a day, and the offer opens.
  void ComeBackAfterADay(const std::string& progress = "{}") {
    SeedProgress(R"({"WaveLevel": 6, "Gems": 100, "_Gold": 1000, "isnoads": 1, "userLevel": 1})");
    SeedProgress(progress);
    StartPlaying();
    Restart(kDay);
    ASSERT_TRUE(IsOpen("FormOffline"));
    ASSERT_TRUE(Shows("144"));
  }

  /// Ends the game with no chance to save, and starts it again that much later.
  void KillAndStart(double secondsAway = 0) {
    Kill();
    options.now = options.now.AddSeconds(secondsAway);
    StartPlaying();
  }

  /// A pause saves the progress, and the resume comes before any time has passed.
  void PauseAndResume() {
    game->SetPaused(true);
    game->SetPaused(false);
    game->Step();
  }

  /// How many offers open, one after the other, until none is left; each is just collected.
  int CollectAll() {
    int offers = 0;
    for (; offers < 5 && IsOpen("FormOffline"); ++offers) Tap("Collect");
    return offers;
  }
};

/// A button of the offer and what it multiplies the coins by.
struct Payment {
  std::string button;
  float factor;
  int gems;
};

class KeptOfflinePaymentTest : public KeptOfflineTest, public testing::WithParamInterface<Payment> {};

TEST_P(KeptOfflinePaymentTest, AnOfferShownThroughASaveAndAKillComesBackWithItsAmountAndPaysOnce) {
  // A level 3 turret lets the first wave start, which saves.
  ComeBackAfterADay(R"({"_HighestUpgradeLevel": 3, "InventoryData": {"0": {"Level": 3, "IsAvailable": true}}})");
  const float gold = Progress().Gold();
  ASSERT_TRUE(WaitUntil(
      [] { return engine::Prefs().GetString(MergeProgress::kStoreKey).find(R"("waveNow":1)") != std::string::npos; }));
  KillAndStart(10);
  EXPECT_TRUE(IsOpen("FormOffline") && Shows("144"));

  MergeEnemyManager::instance()->StopSpawn();
  Watch(GetParam().button);
  EXPECT_FALSE(IsOpen("FormOffline")) << "no second offer for the same day";
  EXPECT_NEAR(Progress().Gold(), gold + kADay * GetParam().factor, 0.01);
  EXPECT_EQ(Progress().Gems, 100 - GetParam().gems);

  Restart();
  EXPECT_FALSE(IsOpen("FormOffline"));
  EXPECT_NEAR(Progress().Gold(), gold + kADay * GetParam().factor, 0.01);
  Restart(kHour / 2);
  EXPECT_EQ(CollectAll(), 1) << "only the half hour since";
  EXPECT_NEAR(Progress().Gold(), gold + kADay * GetParam().factor + 30 * 6 / 10.0f, 0.01);
}

INSTANTIATE_TEST_SUITE_P(EachWayOfPaying, KeptOfflinePaymentTest,
                         testing::Values(Payment{"Collect", 1, 0}, Payment{"VideoButton", 2, 0},
                                         Payment{"GemButton", 3, 5}),
                         [](const auto& test) { return test.param.button; });

TEST_F(KeptOfflineTest, EachSaveHoldsTheOfferOrTheCoinsItPaidAndNeverBoth) {
  ComeBackAfterADay();
  const float gold = Progress().Gold();
  PauseAndResume();

  // Collected, and killed before the next save: the offer comes back, and the coins were not kept.
  Watch("GemButton");
  ASSERT_NEAR(Progress().Gold(), gold + 3 * kADay, 0.01);
  KillAndStart();
  EXPECT_TRUE(IsOpen("FormOffline") && Shows("144"));
  EXPECT_EQ(Progress().Gold(), gold);
  EXPECT_EQ(Progress().Gems, 100);

  // Collected and saved while the coins still fly: they are kept, and the offer is not.
  game->TapButton("GemButton");
  game->Step(2);
  ASSERT_LT(Progress().Gold(), gold + 3 * kADay);
  PauseAndResume();
  KillAndStart();
  EXPECT_FALSE(IsOpen("FormOffline"));
  EXPECT_NEAR(Progress().Gold(), gold + 3 * kADay, 0.01);
  EXPECT_EQ(Progress().Gems, 95);
  EXPECT_FALSE(engine::Prefs().HasKey(kKeptKey));
}

TEST_F(KeptOfflineTest, AKeptOfferAndANewAbsenceAreOfferedOneAfterTheOther) {
  ComeBackAfterADay();
  const float gold = Progress().Gold();
  PauseAndResume();

  // Kept through kills after an hour away and then less than two minutes; only the hour is long enough to be offered.
  KillAndStart(kHour);
  KillAndStart(0);
  EXPECT_TRUE(IsOpen("FormOffline") && Shows("144")) << "the kept offer first";
  PauseAndResume();
  KillAndStart(100);
  EXPECT_TRUE(Shows("144"));
  Tap("Collect");
  EXPECT_TRUE(IsOpen("FormOffline") && Shows("36")) << "then the hour, at 60 x 6 / 10";
  Tap("Collect");
  EXPECT_FALSE(IsOpen("FormOffline"));
  EXPECT_NEAR(Progress().Gold(), gold + kADay + 36, 0.01);

  Restart();
  EXPECT_FALSE(IsOpen("FormOffline"));
  EXPECT_NEAR(Progress().Gold(), gold + kADay + 36, 0.01);
}

TEST_F(KeptOfflineTest, AnAbsenceWhileTheOfferIsOpenIsOfferedAfterIt) {
  ComeBackAfterADay();
  const float gold = Progress().Gold();
  game->SetPaused(true);
  Time::JumpWallClock(kHour);
  game->SetPaused(false);
  game->Wait(4);
  EXPECT_TRUE(Shows("144"));
  EXPECT_EQ(CollectAll(), 2);
  EXPECT_NEAR(Progress().Gold(), gold + kADay + 36, 0.01);
}

TEST_F(KeptOfflineTest, AnUnreadableKeptOfferIsSetAsideAndPaysNothing) {
  SeedProgress(R"({"WaveLevel": 6})");
  StartPlaying();
  const float gold = Progress().Gold();
  // Not JSON, not the shape, no number, not finite, nothing to pay, more than a stage 6 offer can be.
  for (const char* damaged : {R"({"gains": [14)", "[144]", R"({"gains": 144})", R"({"gains": ["144"]})",
                              R"({"gains": [null]})", R"({"gains": [1e999]})", R"({"gains": [-144]})",
                              R"({"gains": [0]})", R"({"gains": [144.1]})", R"({"gains": [144, "all"]})"}) {
    SCOPED_TRACE(damaged);
    Kill();
    SeedPref(kKeptKey, damaged);
    StartPlaying();
    EXPECT_FALSE(IsOpen("FormOffline"));
    EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr("set aside")));
    bool keptCopy = false;
    for (int copy = 1; copy <= 20; ++copy) {
      keptCopy = keptCopy || engine::Prefs().GetString(fmt::format("{}.corrupt-{}", kKeptKey, copy)) == damaged;
    }
    EXPECT_TRUE(keptCopy) << "under a number, as every unreadable stored text is";
    PauseAndResume();
    EXPECT_FALSE(engine::Prefs().HasKey(kKeptKey));
    EXPECT_EQ(Progress().Gold(), gold);
  }

  Kill();
  SeedPref(kKeptKey, R"({"gains": [144, 12.6]})");
  StartPlaying();
  EXPECT_EQ(CollectAll(), 2) << "the most a stage 6 offer can be, and a part of it";
  EXPECT_NEAR(Progress().Gold(), gold + 144 + 12.6, 0.01);
}

TEST_F(KeptOfflineTest, TheDevelopersWipeForgetsAKeptOffer) {
  OverrideSettings({{"developerKeys", true}});
  ComeBackAfterADay();
  PauseAndResume();
  ASSERT_TRUE(engine::Prefs().HasKey(kKeptKey));
  game->PressKey("Delete");
  game->Wait(1);
  EXPECT_FALSE(engine::Prefs().HasKey(kKeptKey));
  KillAndStart();
  EXPECT_FALSE(IsOpen("FormOffline"));
  EXPECT_EQ(Progress().Gold(), 25);
}

}  // namespace
}  // namespace game
