#pragma once

#include "tools/prelude.h"

namespace tools {

enum class TargetPlatformType { Editor, Android, Amazon, iOS, Facebook, WindowsPhone8, Metro };

namespace TargetPlatformHelper {

/// The store that phone builds are made for; `Editor` on a desktop.
TargetPlatformType CurrentDeploymentPlatform();

}  // namespace TargetPlatformHelper

namespace BriskAdIdentifierUtil {

inline constexpr std::string_view ANDROID_ID_ERROR = "Unable to fetch advertising ID {0}";

/// Asks the device until it has an answer; a failure is logged and gives an empty text.
std::string GetAdvertisingIdentifier();

}  // namespace BriskAdIdentifierUtil

enum class SleepTimeoutType { NeverSleep, SystemSetting };

/// Keeps the screen awake while the player plays, and leaves it to the system after a minute without a touch.
class ScreenTimeoutManager : public Component {
 public:
  /// In seconds of game time.
  static constexpr float MAX_ALLOWED_NO_INPUT_TIME = 60;

  /// Wakes the screen and starts watching; creation does this already.
  void Initialize();
  void UpdateLastUserTouchTime(bool isTouching);
  void TryForceUpdateToNeverSleep(bool isTouching);
  void SetSleepTimeout(SleepTimeoutType type);

  Event<> maxAllowedNoInputTimePassed;

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnPause(bool paused) override;
  void NoteTouch(bool isTouching);
  Routine WatchForIdleness();

  static inline Ref<ScreenTimeoutManager> _instance;
  double _lastTouchTime = 0;
  SleepTimeoutType _currentSleepTimeoutType = SleepTimeoutType::NeverSleep;
};

}  // namespace tools
