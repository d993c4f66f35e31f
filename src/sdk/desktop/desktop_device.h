#pragma once

#include <cstdint>
#include <optional>

#include "sdk/desktop/call_log.h"
#include "sdk/device.h"

namespace sdk {

/// A desktop in the part of a phone. It tells nothing about the real machine, and only records what it is asked to
/// share, open, rate or vibrate.
class DesktopDevice : public DeviceServices, VQSystemUtil, TessaRateUSPlugin {
 public:
  explicit DesktopDevice(CallLog& calls) : _calls(calls) {}

  /// Makes the identifiers of a new installation repeatable.
  void SetSeed(uint64_t seed) { _seed = seed; }

  const DeviceInfo& Info() override;
  std::string UniqueIdentifier() override { return InstallationId("device"); }
  std::string SecureSetting(const std::string&) override { return ""; }
  std::string AdvertisingIdentifier() override { return InstallationId("advertising"); }
  void SetSleepTimeout(int seconds) override;
  void OpenUrl(const std::string& url) override;
  void Share(const ShareRequest& request) override;
  void Vibrate(HapticKind kind) override;
  VQSystemUtil* SystemPlugin() override { return this; }
  TessaRateUSPlugin* RatingPlugin(const std::string& appKey) override;

 private:
  std::string getBuildModel() override { return Info().model; }
  int getBuildSDKLevel() override { return 0; }
  std::string getPackageName() override;
  std::string getPackageVersion() override;
  int getPackageVersionCode() override;
  void showDialog(const std::string& title, const std::string& text) override;

  /// Drawn at random on first use, and kept with the save.
  std::string InstallationId(const std::string& purpose);

  CallLog& _calls;
  std::optional<uint64_t> _seed;
};

}  // namespace sdk
