#pragma once

#include <functional>

#include "engine/base/value.h"

namespace game {

/// Hears how loading or showing an ad went, on the main thread. It may outlive whoever gave it: capture a `Ref`.
using AdCallback = std::function<void(bool success, const engine::Value& message)>;

/// The maps that the hub's show listeners get as their message.
namespace AdMessage {
inline constexpr const char *Type = "type", *Text = "message", *RewardType = "reward_type",
                            *RewardCount = "reward_count";
/// What `Type` can hold.
inline constexpr const char *Closed = "0", *Opened = "1", *Reward = "2";
}  // namespace AdMessage

}  // namespace game
