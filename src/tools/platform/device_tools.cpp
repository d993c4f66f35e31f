/*
 * Reports the target platform, caches the advertising identifier and drives the screen's sleep
 * setting. Frame and pause callbacks both feed NoteTouch, which stores the touch time and then
 * restarts the idle watch if it has run out. The watch reads that time every frame and hands sleep
 * back to the system once it is too old.
 */
#include "tools/platform/device_tools.h"

#include "engine/input/input.h"
#include "sdk/device.h"
#include "tools/logging/logger.h"

namespace tools {
namespace {

Static<std::string> adIdentifier;

}  // namespace

TargetPlatformType TargetPlatformHelper::CurrentDeploymentPlatform() {
  const bool onDesktop = sdk::Device().Info().system == sdk::OperatingSystem::Desktop;
  return onDesktop ? TargetPlatformType::Editor : TargetPlatformType::Android;
}

std::string BriskAdIdentifierUtil::GetAdvertisingIdentifier() {
  try {
    // An empty text counts as not fetched yet, so a failed attempt is repeated on the next call.
    if (adIdentifier->empty()) adIdentifier = sdk::Device().AdvertisingIdentifier();
  } catch (const std::exception& error) {
    BriskLog::Log(ANDROID_ID_ERROR, LogLevelType::Error, error.what());
  }
  return *adIdentifier;
}

void ScreenTimeoutManager::OnCreate() {
  if (_instance) return GetObject().Destroy();
  _instance = this;
  GetObject().KeepAcrossScenes();
  Initialize();
}

void ScreenTimeoutManager::Initialize() {
  SetSleepTimeout(SleepTimeoutType::NeverSleep);
  // Leaves a single watch running; two would each raise the event.
  StopAllRoutines();
  StartRoutine(WatchForIdleness());
}

// With a last touch at 100 the loop ends on the first frame at 160 or later; a touch at 130 moves
// that to 190.
Routine ScreenTimeoutManager::WatchForIdleness() {
  while (Time::Now() < _lastTouchTime + MAX_ALLOWED_NO_INPUT_TIME) co_await engine::NextFrame();
  SetSleepTimeout(SleepTimeoutType::SystemSetting);
  maxAllowedNoInputTimePassed.Raise();
}

void ScreenTimeoutManager::OnFrame() { NoteTouch(engine::Input::PointerHeld()); }

void ScreenTimeoutManager::OnPause(bool paused) { NoteTouch(!paused); }

void ScreenTimeoutManager::NoteTouch(bool isTouching) {
  // The time is stored first, or a watch started by the next line would see the old time and end
  // at its first check.
  UpdateLastUserTouchTime(isTouching);
  TryForceUpdateToNeverSleep(isTouching);
}

void ScreenTimeoutManager::UpdateLastUserTouchTime(bool isTouching) {
  if (isTouching) _lastTouchTime = Time::Now();
}

void ScreenTimeoutManager::TryForceUpdateToNeverSleep(bool isTouching) {
  if (isTouching && _currentSleepTimeoutType == SleepTimeoutType::SystemSetting) Initialize();
}

void ScreenTimeoutManager::SetSleepTimeout(SleepTimeoutType type) {
  _currentSleepTimeoutType = type;
  sdk::Device().SetSleepTimeout(type == SleepTimeoutType::NeverSleep ? sdk::kNeverSleep : sdk::kSystemSleepSetting);
}

}  // namespace tools
