#pragma once

#include <string>
#include <string_view>

namespace tools {

namespace IdUtil {

/// The device's unique identifier; where it has none, "editor" and a number drawn once per run.
std::string GetClientId();

}  // namespace IdUtil

/// Counts 1, 2, 3 and so on; any thread may ask.
namespace SimpleIdGeneratorUtil {

int GenerateId();
inline int GenerateIdThreadSafe() { return GenerateId(); }

}  // namespace SimpleIdGeneratorUtil

namespace DeviceUtil {

inline constexpr float IphoneXNotchWidth = 90;
inline constexpr std::string_view IphoneXDeviceModelString = "iPhone10,6";

bool IsPhoneX();

}  // namespace DeviceUtil
}  // namespace tools
