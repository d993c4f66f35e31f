#pragma once

#include <string>

namespace game::EconomyUtils {

/// The short text of every price and counter: rounded up below a thousand, then "1.6K", "2.5M" and so on.
std::string BigNumberToString(float value);

/// A whole number with a comma between its groups of three digits: "12,500".
std::string WithGroupSeparators(double value);

}  // namespace game::EconomyUtils
