#pragma once

#include "engine/http/http_client.h"
#include "engine/routines/promise.h"
#include "tools/behaviour/quill_helper.h"
#include "tools/storage/json_util.h"

/// Downloads text. Time-outs are on game time, and 0 is none.
namespace tools::WWWUtil {

using TextCallback = std::function<void(std::optional<std::string>)>;

/// The callback gets none after an error or a time-out, which is logged.
engine::Routine LoadTextFromWeb(std::string url, TextCallback callback, float timeoutSeconds);

/// A negative time-out is none too.
engine::Routine WaitForWww(engine::HttpRequest download, float timeout);

/// Reads the JSON at `url` into `target`, or into a new `T`. Every failure resolves with null.
template <class T>
engine::Promise<std::shared_ptr<T>> LoadData(std::string url, float timeoutSeconds, std::shared_ptr<T> target = {}) {
  const auto read = [target](const std::string& text) -> std::shared_ptr<T> {
    if (!target) {
      std::optional<T> made = JsonUtil::Deserialize<T>(text);
      return made ? std::make_shared<T>(*std::move(made)) : nullptr;
    }
    try {
      JsonUtil::PopulateObject(text, *target);
      return target;
    } catch (const std::exception& error) {
      engine::LogError("{0}\n\n{1}", text, error.what());
      return nullptr;
    }
  };
  const engine::Promise<std::shared_ptr<T>> promise;
  const auto onText = [=](std::optional<std::string> text) {
    promise.Resolve(text && !text->empty() ? read(*text) : nullptr);
  };
  QKQuillHelper::HelperObject().StartRoutine(LoadTextFromWeb(std::move(url), onText, timeoutSeconds));
  return promise;
}

}  // namespace tools::WWWUtil
