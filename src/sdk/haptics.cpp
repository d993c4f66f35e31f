/*
 * Passes each pulse to the device only while one switch, shared by the whole program, is on.
 */
#include "sdk/haptics.h"

#include "engine/base/static.h"
#include "sdk/device.h"

namespace sdk {
namespace {
engine::Static<bool> switchedOn{true};
}

void Haptic(HapticKind kind) {
  if (switchedOn) Device().Vibrate(kind);
}

bool HapticsEnabled() { return switchedOn; }
void SetHapticsEnabled(bool enabled) { switchedOn = enabled; }

}  // namespace sdk
