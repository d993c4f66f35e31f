#pragma once

#include <cstdint>
#include <string>

/// Compact texts for whole numbers: 1500 is "1.50k". Money has its own form, `EconomyUtils::BigNumberToString`.
namespace game::StringExt {

std::string ToSimple(int value);
std::string ToSimple(unsigned value);
std::string ToSimple(std::int64_t value);

}  // namespace game::StringExt
