/*
 * Collects the device and package details once, for others to read. OnInitialize() first fills in
 * what the general device information and settings offer, and InitializeAndroid() then overwrites
 * it with the plugin's answers. The order matters: reversed, the general values would replace the
 * plugin's.
 */
#include "core/boot/system_util.h"

#include "engine/base/log.h"
#include "sdk/device.h"
#include "sdk/settings.h"

namespace game {

bool SystemUtil::OnInitialize() {
  engine::LogInfo("[SystemUtil] Initialize starting ...");
  _buildModel = sdk::Device().Info().model;
  _packageName = sdk::Settings().packageName;
  _packageVersion = sdk::Settings().version;
  InitializeAndroid();
  engine::LogInfo("[SystemUtil] Initialize ending ...");
  return true;
}

bool SystemUtil::InitializeAndroid() {
  if (sdk::VQSystemUtil* plugin = sdk::Device().SystemPlugin()) {
    _buildModel = plugin->getBuildModel();
    _sdkLevel = plugin->getBuildSDKLevel();
    _packageName = plugin->getPackageName();
    _packageVersion = plugin->getPackageVersion();
    _packageBundleCode = plugin->getPackageVersionCode();
  }
  // Logged with or without a plugin; the bundle code is padded to four digits, so 37 reads 0037.
  engine::LogInfo("[SystemUtil] Android (Info):({}) version : {}, bundle : {:04}, SDK : {}", _packageName,
                  _packageVersion, _packageBundleCode, _sdkLevel);
  return true;
}

int RenderDevice::getTextureMax() { return sdk::Device().Info().maxTextureSize; }

}  // namespace game
