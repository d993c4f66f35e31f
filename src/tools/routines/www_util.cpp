#include "tools/routines/www_util.h"

#include "tools/logging/logger.h"
#include "tools/routines/waits.h"

namespace tools::WWWUtil {

engine::Routine LoadTextFromWeb(std::string url, TextCallback callback, float timeoutSeconds) {
  if (!callback) co_return;
  // The transfer gets a later limit of its own, so that one we gave up on does not stay open for ever.
  const float transferLimit =
      timeoutSeconds == 0 ? 0 : std::max(timeoutSeconds, 0.0f) + engine::HttpClient::kDefaultTimeoutSeconds;
  const engine::HttpRequest download = engine::Http().Get(url, transferLimit);
  WaitForWWW wait(download, timeoutSeconds);
  co_await wait.StepEachFrame();

  std::optional<std::string> text;
  if (!download->error.empty()) {
    BriskLog::Log("Received error on {0}!\n{1}", LogLevelType::Error, url, download->error);
  } else if (download->done) {
    text = download->text;
  } else {
    engine::LogInfo("Timeout retrieving {0}.", url);
  }
  callback(std::move(text));
}

engine::Routine WaitForWww(engine::HttpRequest download, float timeout) {
  WaitForWWW wait(std::move(download), std::max(timeout, 0.0f));
  co_await wait.StepEachFrame();
}

}  // namespace tools::WWWUtil
