#pragma once

#include "tools/routines/threaded_task.h"
#include "tools/storage/json_util.h"

// The conversions on a worker thread, for plain records. A failure rejects the promise and is not logged.
namespace tools::JsonUtil {

inline constexpr float kAsyncTimeoutSeconds = 10;

template <class T>
engine::Promise<std::string> SerializeAsync(T toSerialize) {
  const engine::Promise<std::string> promise;
  const auto write = [copy = std::move(toSerialize)] { return engine::ToJson(engine::ToValue(copy)); };
  ThreadedTask<std::string>(write, true).Run(promise, kAsyncTimeoutSeconds);
  return promise;
}

template <class T>
engine::Promise<T> DeserializeAsync(std::string data, bool runOnTessaThread) {
  const engine::Promise<T> promise;
  const auto read = [text = std::move(data)] { return engine::FromValue<T>(Parse(text)); };
  ThreadedTask<T>(read, runOnTessaThread).Run(promise, kAsyncTimeoutSeconds);
  return promise;
}

}  // namespace tools::JsonUtil
