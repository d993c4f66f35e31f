/*
 * Drives the analytics client against a loopback HTTP server and checks the batches it posts, on a
 * simulated clock that starts at 1894708800000 ms. The fixture points the service address at its
 * server, and a test may write storage as an earlier run would have left it before it calls Init.
 * Time then passes through BatchesAfter, which gives back the posted JSON, and EventsOf shortens a
 * batch to strings that are easy to compare. The last test needs no engine and checks the JSON
 * reader and writer alone.
 */
#include "services/analytics/kavojs_ga.h"

#include "engine/scene/scenes.h"
#include "sdk/settings.h"
#include "services/analytics/script_bridge.h"
#include "support/engine_test.h"
#include "support/test_server.h"

namespace game {
namespace {

using engine::Value;
using testing::ElementsAre;

class KavojsGATest : public support::EngineTest {
 protected:
  // The server member is already listening when this body runs, so its address has a port. The
  // address must be set before Init is called.
  KavojsGATest() {
    sdk::Settings().serviceUrl = server.Url();
    KavojsGA::SetAppProfile("appKey", "key");
  }

  // Call this before Init, which compares the stored appKey with the profile's "key". The odd
  // values 5 and 9 show later whether the old data was kept or dropped.
  static void SeedEarlierRun(const std::string& appKey) {
    KavojsGA::SetStorage("deviceId", "77");
    KavojsGA::SetStorage("appProfile", R"({"appKey":")" + appKey + R"(","installationTime":5})");
    KavojsGA::SetStorage("userData", R"({"userID":"","age":9})");
  }

  /// The batches that reached the server within that much more time.
  std::vector<Value> BatchesAfter(double seconds) {
    // Waiting steps simulated frames, while the requests travel over real sockets, so those under
    // way need real time to arrive. The server's list is not emptied, so earlier batches come back
    // too.
    Wait(seconds);
    engine::Http().WaitForYoungRequests(10);
    std::vector<Value> batches;
    for (const auto& request : server.Requests("/g/v1")) batches.push_back(JSON::parse(request.form.at("data")));
    return batches;
  }

  // Joins id and data without a separator; an event without data reads as its id and "null", such
  // as "G2null".
  static std::vector<std::string> EventsOf(const Value& batch) {
    std::vector<std::string> events;
    for (const Value& event : batch["events"].AsList()) events.push_back(event["id"].ToText() + event["data"].ToText());
    return events;
  }

  support::TestServer server;
};

// The time scale is 0 and the scene is replaced, yet the batch must leave one real second after
// Init: nothing at 0.9 s, and still a single post at 5.9 s. Hence occurTime lies between
// 1894708801000 and 1894708801099, and deviceId begins with the last nine digits of the start
// time.
TEST_F(KavojsGATest, AFirstStartIsOnePostASecondLaterThroughAHeldClockAndASceneReload) {
  const int scene = AddScene("Empty", "children: []");
  engine::Time::SetScale(0);
  KavojsGA::Init();
  engine::Scenes::Load(scene);
  EXPECT_THAT(BatchesAfter(0.9), testing::IsEmpty());
  ASSERT_EQ(BatchesAfter(5).size(), 1u);

  const auto request = server.Requests("/g/v1")[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.form.size(), 1u);
  EXPECT_THAT(
      request.form.at("data"),
      testing::MatchesRegex(R"(\{"appProfile":\{"appKey":"key","sdkVersion":"1.0.0","installationTime":1894708800000,)"
                            R"("version":"[0-9.]+"\},"deviceProfile":\{"deviceId":"708800000[0-9]+"\},"events":\[)"
                            R"(\{"id":"G2","occurTime":18947088010[0-9]{2}\},)"
                            R"(\{"id":"G3","occurTime":18947088010[0-9]{2},"data":\{"userID":""\}\}\]\})"));
}

// Level 2 is set before the first batch leaves, so it travels inside G3. Setting 2 again posts
// nothing, and 3 posts a G5, which makes two batches in all.
TEST_F(KavojsGATest, ALaterStartLogsInAndEachNewLevelIsReportedOnce) {
  SeedEarlierRun("key");
  KavojsGA::Init();
  KavojsGA::SetLevel(2);
  BatchesAfter(2);
  KavojsGA::SetLevel(2);
  BatchesAfter(2);
  KavojsGA::SetLevel(3);

  const auto batches = BatchesAfter(2);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0]["appProfile"]["installationTime"], 5);
  EXPECT_THAT(EventsOf(batches[0]), ElementsAre(R"(G3{"userID":"","age":9,"leveluptime":1894708800000,"level":2})"));
  EXPECT_THAT(EventsOf(batches[1]), ElementsAre(R"(G5{"userID":"","level":3})"));
}

// The stored key "another" differs from "key", so the age is gone, G2 is sent again and the
// installation time becomes the present. The broken login and mission texts must not stop the
// start.
TEST_F(KavojsGATest, ANewApplicationKeyOrDamagedStorageStartsOver) {
  SeedEarlierRun("another");
  KavojsGA::SetStorage("login", R"([3, {"name": "logout", "time": "never"}])");
  KavojsGA::SetStorage("mission", "[oops");
  KavojsGA::Init();
  EXPECT_THAT(EventsOf(BatchesAfter(2).at(0)), ElementsAre("G2null", R"(G3{"userID":""})"));
  EXPECT_EQ(KavojsGA::GetAppProfile("installationTime"), 1894708800000);
}

// Of 30 logins 16 stay, and of the six mission entries 4 stay. The 3.5 s between begin and end are
// reported as 3 whole seconds.
TEST_F(KavojsGATest, HistoriesAreBoundedAndAMissionKnowsItsDuration) {
  KavojsGA::Init();
  for (int i = 0; i < 30; ++i) KavojsGA::AddLoginCache("login");
  EXPECT_EQ(JSON::parse(KavojsGA::GetStorage("login")).AsList().size(), 16u);

  for (int i = 0; i < 5; ++i) KavojsGA::SendMission("m", KavojsGA::kMissionBegun);
  BatchesAfter(3.5);
  KavojsGA::SendMission("m", KavojsGA::kMissionEnded, "won");
  EXPECT_THAT(EventsOf(BatchesAfter(0).back()),
              ElementsAre(R"(G6{"userID":"","mission":"m","status":2,"cause":"won","timeConsuming":3})"));
  EXPECT_EQ(JSON::parse(KavojsGA::GetStorage("mission"))["m"].AsList().size(), 4u);
}

// 1e3 counts as a double although its value is whole, and text that is not JSON gives null instead
// of throwing. Writing keeps the order of insertion, "z" before "a".
TEST(JSONFront, ReadsHugeAndExponentNumbersAsDoubles) {
  const Value numbers = JSON::parse("[1894708800000, 1e3, 99999999999999999999, 0.5]");
  EXPECT_THAT(numbers.AsList(), ElementsAre(1894708800000, 1000.0, 1e20, 0.5));
  EXPECT_FALSE(numbers.AsList()[1].IsInteger());
  EXPECT_TRUE(JSON::parse("<html>").IsNull());
  EXPECT_EQ(JSON::stringify(Value::Map{{"z", 2.0}, {"a", numbers}}), R"({"z":2,"a":[1894708800000,1000,1e+20,0.5]})");
}

}  // namespace
}  // namespace game
