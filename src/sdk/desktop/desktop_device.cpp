/*
 * Answers questions about the device with fixed values, package settings or stored identifiers,
 * and records requests to act in the call log. One object also serves both plugin interfaces, so
 * RatingPlugin() hands out the device itself.
 */
#include "sdk/desktop/desktop_device.h"

#include <fmt/core.h>

#include <random>

#include "engine/store/key_value_store.h"
#include "sdk/settings.h"

namespace sdk {

const DeviceInfo& DesktopDevice::Info() {
  static const DeviceInfo info = {
      .system = OperatingSystem::Desktop,
      .systemDescription = "Linux",
      .model = "Desktop",
      .region = "USA",
      .language = "English",
      .maxTextureSize = 2048,  // what every GLES 3 device supports
  };
  return info;
}

std::string DesktopDevice::InstallationId(const std::string& purpose) {
  const std::string key = "simulated_" + purpose + "_id";
  // A stored identifier wins, so a seed set after the first draw changes nothing.
  if (engine::Prefs().GetString(key).empty()) {
    // The purpose is mixed into the seed, so that one seed still gives the device and advertising
    // identifiers separate sequences.
    std::mt19937_64 random(_seed ? *_seed + std::hash<std::string>()(purpose) : std::random_device()());
    // Drawn in a statement of its own, since C++ does not fix the order in which a call's
    // arguments are evaluated.
    const uint64_t high = random();
    engine::Prefs().SetString(key, fmt::format("{:016x}{:016x}", high, random()));
  }
  return engine::Prefs().GetString(key);
}

void DesktopDevice::SetSleepTimeout(int seconds) { _calls.Record("device", "SetSleepTimeout", {seconds}); }
void DesktopDevice::OpenUrl(const std::string& url) { _calls.Record("device", "OpenUrl", {url}); }

void DesktopDevice::Share(const ShareRequest& request) {
  _calls.Record("share", "Share", {request.subject, request.title, request.text});
}

void DesktopDevice::Vibrate(HapticKind kind) {
  // Indexed by the enum's value, so the names must keep the order of HapticKind.
  constexpr const char* kNames[] = {"LightImpact", "MediumImpact", "Failure"};
  _calls.Record("haptics", "Haptic", {kNames[static_cast<int>(kind)]});
}

TessaRateUSPlugin* DesktopDevice::RatingPlugin(const std::string&) {
  _calls.Record("rating", "setAppKey", {kSecret});
  return this;
}

void DesktopDevice::showDialog(const std::string& title, const std::string& text) {
  _calls.Record("rating", "showDialog", {title, text});
}

std::string DesktopDevice::getPackageName() { return Settings().packageName; }
std::string DesktopDevice::getPackageVersion() { return Settings().version; }
int DesktopDevice::getPackageVersionCode() { return Settings().versionCode; }

}  // namespace sdk
