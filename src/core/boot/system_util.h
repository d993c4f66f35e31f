#pragma once

#include <string>

#include "core/framework/singleton_manager.h"

namespace game {

/// What the device and the installed package say about themselves.
class SystemUtil : public SingletonManager<SystemUtil> {
 public:
  const std::string& BUILD_MODEL() const { return _buildModel; }
  const std::string& packageName() const { return _packageName; }
  const std::string& packageVersion() const { return _packageVersion; }
  /// Both stay 0 without the device plugin.
  int packageBundleCode() const { return _packageBundleCode; }
  int SDK_LEVEL() const { return _sdkLevel; }

  /// Takes the device plugin's answers, where there is one.
  bool InitializeAndroid();

 private:
  bool OnInitialize() override;

  std::string _buildModel;
  std::string _packageName;
  std::string _packageVersion;
  int _packageBundleCode = 0;
  int _sdkLevel = 0;
};

/// The limits of the graphics hardware.
namespace RenderDevice {

int getTextureMax();

}  // namespace RenderDevice
}  // namespace game
