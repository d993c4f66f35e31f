#include "services/platform/device_util.h"

#include "core/utility/crypto_util.h"
#include "engine/base/log.h"
#include "engine/base/static.h"
#include "sdk/device.h"

namespace game {
namespace {

std::string Md5Text(const std::string& text) {
  CryptoUtil::MD5 md5;
  md5.update(text);
  md5.finalize();
  return md5.hashText();
}

}  // namespace

std::string DeviceUtil::HashedUniqueIdentifier() {
  std::string id = sdk::Device().UniqueIdentifier();
  for (char& letter : id) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  return Md5Text(id);
}

const DeviceUtil& DeviceUtil::Instance() {
  static engine::Static<DeviceUtil> _instance;
  if (_instance->_deviceId.empty()) {
    const std::string androidId = sdk::Device().SecureSetting("android_id");
    engine::LogInfo("[DeviceUtil] get android device id: {}", androidId);
    _instance->_deviceId = androidId.empty() ? HashedUniqueIdentifier() : Md5Text(androidId);
    engine::LogInfo("[DeviceUtil] get device id: {}", _instance->_deviceId);
  }
  return *_instance;
}

}  // namespace game
