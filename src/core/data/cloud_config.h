#pragma once

#include <cstdint>
#include <functional>

#include "tools/prelude.h"

namespace game {
struct CloudData;
}

/// Fetches the remote configuration when it is due, caches it, and applies the cache at every start.
namespace game::CloudConfig {

/// Calls back once `CloudData::Current()` holds the fresh or the cached values.
Routine CloudCoroutine(std::function<void()> callBack);
/// Asks the service and stores its reply.
Routine CloudRequestCoroutine();
/// Whole seconds since 1970, UTC.
std::int64_t GetTimeSeconds();

}  // namespace game::CloudConfig
