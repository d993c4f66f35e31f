/*
 * Plays short games against a server that is dead, gives broken answers or hangs, and checks that
 * the progress kept equals that of a game with no server. PlayAgainst wipes the save and resets
 * the clock before a run, so that whole results can be compared. The other test looks at the
 * requests themselves, which the test server records by path.
 */
#include <chrono>

#include "engine/http/http_client.h"
#include "support/test_server.h"
#include "tests/play/play_test.h"

namespace play {
namespace {

using engine::Value;
using support::TestServer;

class ServersTest : public PlayTest {
 protected:
  /// Plays the first seconds of a new game against that server, and gives the progress that a restart finds.
  Value PlayAgainst(const std::string& url) {
    ForgetSave();
    // A run begins at the driver's default time again, since an earlier run in the same test may
    // have moved the clock and the two results could then differ.
    options.now = drive::DriverOptions().now;
    OverrideSettings({{"serviceUrl", url}});
    StartPlaying();
    game->Wait(3);
    Restart();
    const Value progress = drive::Progress();
    Quit();
    return progress;
  }

  TestServer server;
};

TEST_F(ServersTest, NoServerCostsAnyProgress) {
  const Value offline = PlayAgainst("");
  EXPECT_EQ(PlayAgainst(TestServer::DeadUrl()), offline);
  // The length 8 is given because the second byte is zero, and a plain C string would end there.
  // The last body opens 100000 nested arrays and closes none.
  const std::pair<std::string, int> answers[] = {
      {"{}", 500}, {std::string("\xff\0<html>", 8), 200}, {"[1]", 200}, {std::string(100'000, '['), 200}};
  for (const auto& [body, status] : answers) {
    server.Answer(body, status);
    EXPECT_EQ(PlayAgainst(server.Url()), offline) << body.substr(0, 10);
  }
  server.Hang();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(PlayAgainst(server.Url()), offline);
  // PlayAgainst starts the game twice, so waiting out one request per start would take at least
  // twice the timeout.
  EXPECT_LT(std::chrono::steady_clock::now() - start,
            std::chrono::duration<float>(2 * engine::HttpClient::kDefaultTimeoutSeconds))
      << "both runs waited for their requests to time out";
}

TEST_F(ServersTest, AStartAsksForTheConfigurationAndPostsOneBatchWithTheWholeProfile) {
  // The added slash must not reach the paths checked below, which begin with a single one.
  OverrideSettings({{"serviceUrl", server.Url() + "/"}, {"appKey", "abc"}});
  Start();
  game->Wait(5);
  engine::Http().WaitForYoungRequests(10);

  EXPECT_EQ(server.Requests("/g/config").size(), 1u);
  ASSERT_EQ(server.Requests("/g/v1").size(), 1u);
  EXPECT_THAT(server.Requests("/g/v1")[0].form.at("data"),
              testing::ContainsRegex(R"(^\{"appProfile":\{"appKey":"abc","appName":"RivetRampart","version":"1.10",)"
                                     R"("bundleVersion":"[0-9.]+","bundleCode":[0-9]+,"bundleID":"[a-z.]+","lang":"0",)"
                                     R"("channel":"GooglePlay","sdkVersion":"1.0.0","installationTime":)"));
}

}  // namespace
}  // namespace play
