/*
 * Packs a batch of analytics items and the device's details into one JSON document and posts it as
 * a form field to the studio's analytics service. postAnalyticsData builds the document at once
 * and leaves the sending to a routine, which checks for the answer frame by frame and logs the
 * verdict that parseResult reads. A batch that fails is logged and not tried again here.
 */
#include "services/analytics/analytics_post.h"

#include <fmt/format.h>

#include "engine/http/http_client.h"
#include "sdk/device.h"
#include "sdk/settings.h"
#include "services/analytics/analytics_system.h"
#include "services/analytics/script_bridge.h"
#include "services/platform/device_util.h"

namespace game {

void AnalyticsBehaviourSync::postAnalyticsData(const Items& items) {
  const std::string& service = sdk::Settings().analyticsUrl;
  if (items.empty() || service.empty()) return;
  try {
    // Has to run before items.front() is used, because it throws on a missing item; the batch is
    // then dropped with a warning.
    std::string document = parseDataToJson(items);
    StartRoutine(postData(service + "/analytics/data.aspx", items.front()->Name(), std::move(document)));
  } catch (const std::exception& error) {
    engine::LogWarning("[HTTP PostData] Error : {}", error.what());
  }
}

std::string AnalyticsBehaviourSync::parseDataToJson(const Items& items) {
  std::vector<std::string> lines;
  for (const auto& item : items) {
    if (!item) throw engine::Error("an item is missing");
    lines.push_back(item->ToJson());
  }
  const sdk::DeviceInfo& device = sdk::Device().Info();
  // JSON::stringify supplies the quotes of the model and the system description, so the template
  // puts none around them. Doubled braces print as single ones.
  return fmt::format(R"({{
"device_uid":"{}",
"device_model":{},
"system_desc":{},
"time":{},
"data":[
{}
]
}}
)",
                     DeviceUtil::HashedUniqueIdentifier(), JSON::stringify(device.model),
                     JSON::stringify(device.systemDescription), AnalyticsSystem::timeStamp(), fmt::join(lines, ",\n"));
}

// The parameters are taken by value, since the routine goes on after its caller has returned.
engine::Routine AnalyticsBehaviourSync::postData(std::string url, std::string name, std::string data) {
  const engine::HttpForm form = {{"appid", sdk::Settings().analyticsAppId},
                                 {"package", sdk::Settings().packageName},
                                 {"handle", name},
                                 {"data", data}};
  const engine::HttpRequest request = engine::Http().Post(url, form);
  while (!request->done) co_await engine::NextFrame();

  if (!request->error.empty()) {
    engine::LogWarning("[HTTP PostData] ({}) Error : {}", name, request->error);
    co_return;
  }
  ResultBase verdict(ResultBase::RESULT_FAIL);
  parseResult(request->text, verdict);
  engine::LogInfo("[HTTP PostData] ({}) OK : Result ({})", name, verdict.result);
}

bool AnalyticsBehaviourSync::parseResult(const std::string& text, ResultBase& result) {
  // Starts from failure, so an empty answer or one without a text "result" stays failed:
  // {"result": 1} returns true but leaves RESULT_FAIL.
  result = ResultBase(ResultBase::RESULT_FAIL);
  if (text.empty()) return false;
  const engine::Value answer = JSON::parse(text);
  if (!answer.IsMap()) {
    engine::LogWarning("[HTTP PostData] (Parse Result) Error : the answer is not a JSON object");
    return false;
  }
  if (answer["result"].IsString()) result.result = answer["result"].AsString();
  if (answer["message"].IsString()) result.message = answer["message"].AsString();
  return true;
}

}  // namespace game
