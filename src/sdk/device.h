#pragma once

#include <string>

#include "sdk/haptics.h"

namespace sdk {

enum class OperatingSystem { Android, IOS, Desktop };

/// Values of the screen's sleep time-out that are not a number of seconds.
inline constexpr int kNeverSleep = -1;
inline constexpr int kSystemSleepSetting = -2;

struct DeviceInfo {
  OperatingSystem system = OperatingSystem::Desktop;
  std::string systemDescription;
  std::string model;
  /// Three letters, ISO 3166.
  std::string region;
  /// Its English name, such as "English".
  std::string language;
  int maxTextureSize = 0;
};

struct ShareRequest {
  std::string subject;
  std::string title;
  std::string text;
};

/// The studio's device-information plugin; `com.quorin.vqutil.VQSystemUtil` on Android.
class VQSystemUtil {
 public:
  virtual ~VQSystemUtil() = default;
  virtual std::string getBuildModel() = 0;
  virtual int getBuildSDKLevel() = 0;
  virtual std::string getPackageName() = 0;
  virtual std::string getPackageVersion() = 0;
  virtual int getPackageVersionCode() = 0;
};

/// The studio's rating dialog; `com.quorin.plugins.miui.TessaRateUSPlugin` on Android.
class TessaRateUSPlugin {
 public:
  virtual ~TessaRateUSPlugin() = default;
  virtual void showDialog(const std::string& title, const std::string& text) = 0;
};

/// What the game asks of the device it runs on.
class DeviceServices {
 public:
  virtual ~DeviceServices() = default;

  virtual const DeviceInfo& Info() = 0;
  virtual std::string UniqueIdentifier() = 0;
  /// One of the system's secure settings, such as "android_id"; empty when there is none.
  virtual std::string SecureSetting(const std::string& name) = 0;
  /// Throws an `engine::Error` on a device without the advertising service.
  virtual std::string AdvertisingIdentifier() = 0;

  virtual void SetSleepTimeout(int seconds) = 0;
  virtual void OpenUrl(const std::string& url) = 0;
  virtual void Share(const ShareRequest& request) = 0;
  /// The game calls `Haptic`, which minds the player's switch.
  virtual void Vibrate(HapticKind kind) = 0;

  // Each gives none where the plugin is missing.
  virtual VQSystemUtil* SystemPlugin() = 0;
  virtual TessaRateUSPlugin* RatingPlugin(const std::string& appKey) = 0;
};

DeviceServices& Device();

}  // namespace sdk
