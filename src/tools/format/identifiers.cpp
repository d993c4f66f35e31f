/*
 * Supplies identifiers for the client and for objects, and recognises one phone model.
 */
#include "tools/format/identifiers.h"

#include <atomic>

#include "engine/base/random.h"
#include "engine/base/static.h"
#include "sdk/device.h"

namespace tools {
namespace {

engine::Static<int> randomNumber;
std::atomic<int> currentId;

}  // namespace

std::string IdUtil::GetClientId() {
  if (std::string id = sdk::Device().UniqueIdentifier(); !id.empty()) return id;
  // Zero means not drawn yet. The range starts above it, so a drawn number is kept for later
  // calls.
  if (randomNumber == 0) randomNumber = engine::Random().Range(100'000, 1'000'000'000);
  return "editor" + std::to_string(*randomNumber);
}

// The atomic increment returns the new value, so two threads cannot get the same one.
int SimpleIdGeneratorUtil::GenerateId() { return ++currentId; }

bool DeviceUtil::IsPhoneX() { return sdk::Device().Info().model == IphoneXDeviceModelString; }

}  // namespace tools
