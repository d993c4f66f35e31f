#include "sdk/desktop/desktop.h"

#include "engine/base/static.h"

namespace sdk {

void DesktopPlatform::Update(float realSeconds) {
  replies.Deliver();
  ads.Update(realSeconds);
}

DesktopPlatform& Desktop() {
  static engine::Static<DesktopPlatform> platform;
  return *platform;
}

AdMediation& Ads() { return Desktop().ads; }
VQIABManager* Billing() { return &Desktop().store; }
FirebaseAnalytics& Firebase() { return Desktop().analytics; }
FacebookEvents& Facebook() { return Desktop().analytics; }
AdjustTracker& Adjust() { return Desktop().analytics; }
DeviceServices& Device() { return Desktop().device; }

}  // namespace sdk
