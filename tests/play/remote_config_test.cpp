/*
 * Starts the game against a local server and checks when it asks for its remote configuration,
 * what it sends, and which values end up in CloudData. Every case runs through several starts on
 * one folder, so that values from a reply can be told from values read back out of the cache.
 */
#include "core/data/cloud_config.h"
#include "core/data/cloud_data.h"
#include "engine/store/key_value_store.h"
#include "support/test_server.h"
#include "tests/play/play_test.h"

namespace game {
namespace {

constexpr double kHour = 3600;

class RemoteConfigTest : public play::PlayTest {
 protected:
  // The server is a member, so it is already running when this body passes its address to the
  // settings.
  RemoteConfigTest() { OverrideSettings({{"serviceUrl", server.Url()}}); }

  static const CloudData& Cloud() { return CloudData::Current(); }
  std::vector<support::TestServer::Request> Requests() const { return server.Requests("/g/config"); }

  support::TestServer server;
};

TEST_F(RemoteConfigTest, AReplyIsAppliedAtOnceAndFromTheCacheUntilTheNextIsDue) {
  // Mixes usable values with wrong types and extremes: 120.5 arrives as 120, the text "true" as a
  // flag, and the entry "x" for level 11 gives the rate 1.
  server.Answer(R"({"cloud": "b7", "nextTime": "soon", "adTimes": 120.5, "keepBossHP": "true", "spwantime": "0.5",
      "bosshprate": 1e12, "shopOpenTime": [], "LevelBossLifeRate": [3, {"10": 2.5, "11": "x", "y": 2}]})");
  SeedProgress(R"({"WaveLevel": 4})");
  StartPlaying();
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_THAT(Requests()[0].body,
              testing::MatchesRegex("appName=RivetRampart&channel=GooglePlay&version=1.10&"
                                    "bundleVersion=.+&bundleCode=[0-9]+&bundleID=.+&cloud=&lang=0&level=4&debug=0"));

  // The first pass sees the reply itself, the second the cache 11 hours later. After 22 hours
  // there is still one request; the 3 hours added below bring the second.
  for (int start = 0; start < 2; ++start) {
    EXPECT_EQ(Cloud().adTimes, 120);
    EXPECT_TRUE(Cloud().keepBossHP);
    EXPECT_EQ(Cloud().spwantime, 0.5f);
    EXPECT_EQ(Cloud().bosshprate, 6);
    EXPECT_EQ(Cloud().GetLevelBossLifeRate(10), 2.5f);
    EXPECT_EQ(Cloud().GetLevelBossLifeRate(11), 1);
    Restart(11 * kHour);
    EXPECT_EQ(Requests().size(), 1u);
  }

  // A reply without "cloud" only sets the next time.
  server.Answer(R"({"nextTime": 2147483647, "adTimes": 1})");
  Restart(3 * kHour);
  ASSERT_EQ(Requests().size(), 2u);
  EXPECT_EQ(Requests()[1].form.at("cloud"), "b7");
  EXPECT_EQ(Cloud().adTimes, 120);
  EXPECT_GT(engine::Prefs().GetInt("cloudTime"), CloudConfig::GetTimeSeconds());
}

TEST_F(RemoteConfigTest, AFailureKeepsTheCacheAndANewVersionAsksAtEveryStart) {
  SeedPref("__file__config.json", R"({"adTimes": 77})");
  SeedPref("bundleVersion", "older");
  server.Answer(R"({"cloud": "x", "adTimes": 1})", 500);
  StartPlaying();
  // After a failed request the next one is due in about an hour, yet the immediate restart below
  // asks again because the stored version differs.
  EXPECT_NEAR(engine::Prefs().GetInt("cloudTime") - CloudConfig::GetTimeSeconds(), kHour, 10);
  server.Answer("[]");
  Restart();
  EXPECT_EQ(Requests().size(), 2u);
  EXPECT_EQ(Cloud().adTimes, 77);
}

}  // namespace
}  // namespace game
