/*
 * Owns the one desktop platform, hands out its members as the services the game asks for, and
 * drives them from the engine's frame and quit events.
 */
#include "sdk/desktop/desktop.h"

#include "engine/base/static.h"
#include "engine/engine.h"
#include "engine/time/time.h"

namespace sdk {

DesktopPlatform::DesktopPlatform() {
  engine::Engine::FrameStarted.Subscribe(this, [this] {
    // Replies go first, so whatever the ad update posts waits for the next delivery.
    replies.Deliver();
    ads.Update(engine::Time::RealDelta());
  });
  engine::Engine::Quitting.Subscribe(this, [this] { replies.Deliver(); });
}

DesktopPlatform& Desktop() {
  static engine::Static<std::optional<DesktopPlatform>> platform;
  return *platform ? **platform : platform->emplace();
}

AdMediation& Ads() { return Desktop().ads; }
VQIABManager* Billing() { return &Desktop().store; }
FirebaseAnalytics& Firebase() { return Desktop().analytics; }
FacebookEvents& Facebook() { return Desktop().analytics; }
AdjustTracker& Adjust() { return Desktop().analytics; }
DeviceServices& Device() { return Desktop().device; }

}  // namespace sdk
