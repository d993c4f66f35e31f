#pragma once

#include <cmath>

#include "engine/time/time.h"

namespace game {

/// Whole milliseconds since 1970, by the wall clock.
inline int64_t UnixMilliseconds() { return std::llround(engine::Time::UtcNow().UnixSeconds() * 1e6) / 1000; }

}  // namespace game
