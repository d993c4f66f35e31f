/*
 * Keeps a local copy of the remote configuration and applies it to `CloudData`. `CloudCoroutine`
 * is the way in: it runs `CloudRequestCoroutine` when a request is due, then parses the cached
 * file whether or not that request succeeded. The preferences carry the due time, the app version
 * of the last accepted reply and the "cloud" text from one run to the next. A failed request
 * leaves the cached file as it was.
 */
#include "core/data/cloud_config.h"

#include "core/boot/system_util.h"
#include "core/data/cloud_data.h"
#include "core/data/file_io.h"
#include "core/progress/merge_progress.h"
#include "engine/http/http_client.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "sdk/settings.h"
#include "services/analytics/kavojs_ga.h"

namespace game::CloudConfig {
namespace {

constexpr const char* kCacheName = "config.json";
constexpr const char* kCloudKey = "cloud";
constexpr const char* kDueTimeKey = "cloudTime";
constexpr const char* kVersionKey = "bundleVersion";
constexpr int kDefaultInterval = 86400;
constexpr int kRetryInterval = 3600;

const std::string& Version() { return SystemUtil::Singleton()->packageVersion(); }

bool IsRequestDue() {
  // A new app version makes the request due at once. The version is stored only with an accepted
  // reply, so after an update a failure does not hold back the next attempt for `kRetryInterval`.
  return engine::Prefs().GetInt(kDueTimeKey) < GetTimeSeconds() || engine::Prefs().GetString(kVersionKey) != Version();
}

void AskAgainIn(int seconds) {
  engine::Prefs().SetInt(kDueTimeKey, engine::ToInt(static_cast<double>(GetTimeSeconds() + seconds)));
}

engine::HttpForm RequestForm() {
  const auto profile = [](const char* key) { return KavojsGA::GetAppProfile(key).ToText(); };
  const auto system = SystemUtil::Singleton();
  return {{"appName", profile("appName")},
          {"channel", profile("channel")},
          {"version", profile("version")},
          {"bundleVersion", system->packageVersion()},
          {"bundleCode", std::to_string(system->packageBundleCode())},
          {"bundleID", system->packageName()},
          {"cloud", profile(kCloudKey)},
          {"lang", profile("lang")},
          {"level", std::to_string(MergeProgress::Instance().getVirtual60Level())},
          {"debug", "0"}};
}

/// False when the text is not a JSON object.
bool StoreReply(const std::string& text) {
  const auto reply = engine::ParseJson(text);
  if (!reply || !reply->IsMap()) return false;
  // A reply without "cloud" still counts as accepted: the old cache stays, but the due time and
  // version move on.
  if (const engine::Value* cloud = reply->Find(kCloudKey)) {
    FileIO::SaveWWW(kCacheName, text);
    engine::Prefs().SetString(kCloudKey, cloud->IsString() ? cloud->AsString() : "");
    KavojsGA::SetAppProfile(kCloudKey, cloud->IsString() ? *cloud : engine::Value());
  }
  int interval = kDefaultInterval;
  // Without a usable "nextTime", `interval` keeps its default of 86400 seconds, one day.
  ConvertRemoteValue((*reply)["nextTime"], interval);
  AskAgainIn(interval);
  engine::Prefs().SetString(kVersionKey, Version());
  return true;
}

}  // namespace

Routine CloudCoroutine(std::function<void()> callBack) {
  co_await engine::NextFrame();
  if (!sdk::Settings().serviceUrl.empty() && IsRequestDue()) co_await CloudRequestCoroutine();
  // Reads the file even right after a request, so fresh and cached values take the same path.
  CloudData::Current().CloudDataParser(FileIO::LoadJson(kCacheName));
  if (callBack) callBack();
}

Routine CloudRequestCoroutine() {
  // Has to come before `RequestForm()`, which reads this profile entry to send the stored "cloud"
  // text back to the service.
  KavojsGA::SetAppProfile(kCloudKey, engine::Prefs().GetString(kCloudKey));
  const std::string url = sdk::Settings().serviceUrl + "/g/config";
  const double sentAt = Time::RealNow();
  const engine::HttpRequest request = engine::Http().Post(url, RequestForm());
  while (!request->done) co_await engine::NextFrame();

  if (request->error.empty()) {
    engine::LogInfo("{0} time:{1} {2}", url, Time::RealNow() - sentAt, request->text);
    // Success leaves here. A transport error and a reply that is no JSON object both fall through
    // to the retry in an hour.
    if (StoreReply(request->text)) co_return;
  } else {
    engine::LogWarning("Error:{}", request->error);
  }
  engine::LogWarning("{} Cloud Failed", url);
  AskAgainIn(kRetryInterval);
}

std::int64_t GetTimeSeconds() { return static_cast<std::int64_t>(Time::UtcNow().UnixSeconds()); }

}  // namespace game::CloudConfig
