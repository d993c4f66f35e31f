/*
 * Checks what the analytics layer sends to Firebase, Facebook and Adjust, and what it posts to the
 * studio's own server. Preferences are seeded before the services start, because starting reads
 * and updates them. The tests then compare the recorded platform calls, the log lines or the
 * request that a local server received. `TakeCalls`, `TakeEvents` and the log's own takers are
 * read after each step, so that a comparison covers only what that step caused.
 */
#include "engine/http/http_client.h"
#include "engine/store/key_value_store.h"
#include "sdk/settings.h"
#include "services/ads/quv_admob_util.h"
#include "services/analytics/adjust_provider.h"
#include "services/analytics/analytics_post.h"
#include "services/analytics/analytics_util.h"
#include "services/platform/device_util.h"
#include "support/test_server.h"
#include "tests/services/services_test.h"

namespace game {
namespace {

using engine::Value;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

using AnalyticsTest = ServicesTest;

// The smallest item that can be reported: its name becomes the Firebase event and the `handle` of
// a post, and its JSON goes out as the event's parameters or as one entry of the `data` list.
struct Score : AnalyticsSerializable {
  Score() : AnalyticsSerializable("score") {}
  std::string Index() const override { return ""; }
  void SetIndex(std::string) override {}
  std::string ToJson() const override { return R"({"points":3})"; }
};

TEST_F(AnalyticsTest, StartingDescribesThePlayerAndLogsNoSecret) {
  // The date part alone becomes `game_first_day`, and the whole text must come back unchanged from
  // the provider. The count of 4 lets the start be seen to add one.
  engine::Prefs().SetString("analytics_provider_first_app_opened_time", "2030-01-12 11:00:00:1230");
  engine::Prefs().SetInt("analytics_provider_app_opened_count", 4);
  EXPECT_THAT(StartServices(), testing::IsSupersetOf({
                                   R"(firebase.SetUserProperty["build_code","0001"])",
                                   R"(firebase.SetUserProperty["game_first_day","2030-01-12"])",
                                   R"(firebase.SetUserProperty["game_playing_days","3"])",
                                   R"(firebase.SetUserProperty["game_language","english"])",
                                   R"(facebook.LogAppEvent["LOG",null,{"DEVICE":"Desktop"}])",
                               }));
  EXPECT_EQ(engine::Prefs().GetInt("analytics_provider_app_opened_count"), 5);
  EXPECT_EQ(AnalyticsUtil::Singleton()->provider().localFirstAppOpenedTimeDesc(), "2030-01-12 11:00:00:1230");

  // A purchase is reported before the log is read, so that the lines of the path to Adjust, which
  // has a token for `iap_success`, are searched too.
  QuvAdmobUtil::ReportIAPData("game_iap_success", "gems", 1, 1);
  const sdk::AppSettings& settings = sdk::Settings();
  const std::vector<std::string> lines = log.TakeInfos();
  for (const std::string& secret : {settings.appKey, settings.adsAppKey, settings.ratingAppKey, settings.adjustAppToken,
                                    settings.adjustEventTokens.at("iap_success")}) {
    EXPECT_THAT(lines, testing::Not(Contains(HasSubstr(secret))));
  }
}

TEST_F(AnalyticsTest, EachDayAndWeekOfReturningIsReportedOnce) {
  constexpr double kHour = 3600, kDay = 24 * kHour;
  // Offsets count from `kStart`, not from the row before. A clock set back a day reports no
  // return. Day 1 is reported at 13.5 hours and not again at 14.5; 8 days give the first week but
  // no day event, and 43 days, six weeks on, give neither.
  const std::pair<double, std::vector<std::string>> starts[] = {
      {0, {"LOG", "user_retention_0day", "user_retention_0week"}},
      {-kDay, {"LOG"}},
      {13 * kHour + 30, {"LOG"}},  // the next day, but in minute 0
      {13.5 * kHour, {"LOG", "user_retention_1day"}},
      {14.5 * kHour, {"LOG"}},
      {8 * kDay, {"LOG", "user_retention_1week"}},
      {43 * kDay, {"LOG"}},
  };
  // A stored time that can't be read must count as a first opening now, which is why the first row
  // expects the events for day 0 and week 0.
  engine::Prefs().SetString("analytics_provider_first_app_opened_time", "no time at all");
  for (const auto& [sinceFirstOpen, events] : starts) {
    Time::JumpWallClock(kStart.AddSeconds(sinceFirstOpen) - Time::LocalNow());
    // A new provider for each row, so what was already reported has to be remembered outside the
    // object.
    AnalyticsSystemProvider().Initialize();
    EXPECT_EQ(TakeEvents(), events) << sinceFirstOpen;
  }
}

TEST_F(AnalyticsTest, EachProviderGetsAnEventInItsOwnForm) {
  StartServices();
  AnalyticsSystemProvider& system = AnalyticsUtil::Singleton()->provider();
  EXPECT_EQ(AdjustEventList::Len(), 150);

  ApplicationManager::GameEvent("sign_show", "none");
  EXPECT_THAT(TakeCalls(), ElementsAre(R"(firebase.LogEvent["game_sign_show",{"Type":"none","value":1}])",
                                       R"(facebook.LogAppEvent["game_sign_show",null,{"Type":"none","Value":1}])"));

  // The list names the providers to leave out, so Adjust alone is called. Its form drops the
  // `GAME_` prefix, turns to lower case and sends a null value as `{}`.
  system.LogEvent("GAME_Sign_Reward_Get", Value(), {AnalyticsProviderId::FIREBASE, AnalyticsProviderId::FACEBOOK});
  EXPECT_THAT(TakeCalls(), ElementsAre(R"(adjust.trackEvent["sign_reward_get",{}])"));

  // The price is a `float`, which widened to `double` would be about 5.9899998; each provider must
  // still get 5.99. The transaction ids differ from run to run, so only their shape is matched.
  QuvAdmobUtil::ReportIAPData("game_iap_success", "gem_100", 5.99f, 1);
  EXPECT_THAT(TakeCalls(),
              ElementsAre(HasSubstr(R"("Price":5.99,"Count":1)"),
                          R"(facebook.LogPurchase[5.99,"USD",{"id":"gem_100","count":1}])",
                          testing::MatchesRegex(R"(adjust.trackEvent\["iap_success",\{"id":"gem_100","count":"1",)"
                                                R"("trans_id":"[0-9A-F-]{36}"\},5.99,"USD","[0-9A-F-]{36}"\])")));

  // Nobody is left out here, yet a failed purchase must reach Firebase only, and so not count as
  // revenue with the other two.
  system.LogEvent("game_iap_success", Value::Map{{"Name", "PURCHASE"}, {"Result", "FAIL"}}, {});
  EXPECT_THAT(TakeCalls(), ElementsAre(HasSubstr("firebase")));

  // The 42 shows up in none of the three forms, which each send 1. Level 7 is padded to
  // `level_007`; Firebase also gets the bare number, while Adjust gets its values as strings.
  system.LogEvent_GameLevel(7, Value::Map{{"Result", 42}});
  EXPECT_THAT(
      TakeCalls(),
      ElementsAre(R"(firebase.LogEvent["level_end",{"level":7,"level_name":"level_007","value":1}])",
                  R"(facebook.LogAppEvent["fb_mobile_level_achieved",null,{"fb_level":"level_007","fb_success":1}])",
                  R"(adjust.trackEvent["level_end",{"Level":"level_007","Value":"1"}])"));

  system.LogEvent(Score());
  EXPECT_THAT(TakeCalls("firebase"), ElementsAre(R"(firebase.LogEvent["score",{"points":3}])"));
}

TEST_F(AnalyticsTest, ItemsArePostedToTheStudioAndAnyAnswerIsOnlyLogged) {
  support::TestServer server;
  sdk::Settings().analyticsUrl = server.Url();
  engine::Prefs().SetString("simulated_device_id", "abc");
  StartServices();
  // The answer is set before the post, since the request may arrive at once. Waiting ends the
  // request, and the `Step` after it lets the game handle the answer and write the log line.
  const auto post = [&](const std::string& answer, int status) {
    server.Answer(answer, status);
    AnalyticsUtil::Singleton()->sync()->postAnalyticsData({std::make_shared<Score>(), std::make_shared<Score>()});
    engine::Http().WaitForYoungRequests(10);
    Step();
  };

  post(R"({"result":"OK","message":""})", 200);
  EXPECT_THAT(log.TakeInfos(), Contains("[HTTP PostData] (score) OK : Result (OK)"));
  const auto request = server.Requests("/analytics/data.aspx").at(0);
  // The regex must match the whole body, so these four fields are all that is sent. Both items
  // travel in one request, as two entries of `data`.
  EXPECT_THAT(request.body, testing::MatchesRegex("appid=[0-9A-F]{32}&package=[a-z.]+&handle=score&data=[^&]+"));
  EXPECT_EQ(engine::ToJson(engine::ParseJson(request.form.at("data")).value()),
            R"({"device_uid":"902FBDD2B1DF0C4F70B4A5D23525E932","device_model":"Desktop","system_desc":"Linux",)"
            R"("time":1894708800,"data":[{"points":3},{"points":3}]})");
  EXPECT_EQ(DeviceUtil::Instance().deviceId(), "902FBDD2B1DF0C4F70B4A5D23525E932");

  // Status 200 with a body that isn't the expected JSON is logged as an info with a failed result;
  // only the HTTP error below becomes a warning.
  post("<html>", 200);
  EXPECT_THAT(log.TakeInfos(), Contains("[HTTP PostData] (score) OK : Result (FAIL)"));
  post("", 500);
  EXPECT_THAT(log.TakeWarnings(), Contains("[HTTP PostData] (score) Error : HTTP status 500"));
}

}  // namespace
}  // namespace game
