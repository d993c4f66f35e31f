#pragma once

#include "engine/base/ref.h"
#include "sdk/desktop/call_log.h"
#include "sdk/desktop/desktop_device.h"
#include "sdk/desktop/replies.h"
#include "sdk/desktop/simulated_ads.h"
#include "sdk/desktop/simulated_analytics.h"
#include "sdk/desktop/simulated_store.h"

namespace sdk {

/// Everything that stands in for a phone's SDKs on a desktop. Only the application, the driver and tests know of it;
/// a port replaces this folder with its own `Ads()`, `Billing()`, `Device()` and so on.
struct DesktopPlatform : engine::Tracked {
  /// The stand-ins answer at the start of each frame, and once more when the game quits.
  DesktopPlatform();

  CallLog calls;
  Replies replies;
  SimulatedAds ads{calls, replies};
  SimulatedStore store{calls, replies};
  SimulatedAnalytics analytics{calls, replies};
  DesktopDevice device{calls};
};

DesktopPlatform& Desktop();

}  // namespace sdk
