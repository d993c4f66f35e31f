#pragma once

#include <string>

namespace game {

/// A stable identifier of the device that does not give away the one it was derived from.
class DeviceUtil {
 public:
  static const DeviceUtil& Instance();
  /// The MD5 of the device's unique identifier in upper case.
  static std::string HashedUniqueIdentifier();

  /// 32 hexadecimal digits in upper case.
  const std::string& deviceId() const { return _deviceId; }

 private:
  std::string _deviceId;
};

}  // namespace game
