#pragma once

#include <cmath>

#include "engine/base/math.h"

namespace tools {

/// A sum that stops at the ends of the range, for counters that a save file or a server can set to anything.
inline int SaturatingAdd(int a, int b) { return engine::ToInt(static_cast<double>(a) + b); }

/// The nearest whole number; halves go to the even neighbour.
template <typename Real>
Real RoundHalfToEven(Real value) {
  return std::nearbyint(value);
}

/// Arithmetic that rounds away the noise in a float's last digits.
namespace FloatUtil {

inline constexpr int FloatingPointRoundingDigits = 5;

inline float GetSafeFloat(float value) {
  const double scale = std::pow(10.0, FloatingPointRoundingDigits);
  return static_cast<float>(RoundHalfToEven(value * scale) / scale);
}

inline float SafeFloatAddition(float a, float b) { return GetSafeFloat(GetSafeFloat(a) + GetSafeFloat(b)); }
inline float SafeFloatSubtraction(float a, float b) { return GetSafeFloat(GetSafeFloat(a) - GetSafeFloat(b)); }
inline float SafeFloatMultiplication(float a, float b) { return GetSafeFloat(GetSafeFloat(a) * GetSafeFloat(b)); }
inline float SafeFloatDivision(float a, float b) { return GetSafeFloat(GetSafeFloat(a) / GetSafeFloat(b)); }

/// Infinity or not-a-number.
inline bool IsInifintyOrNaN(float num) { return !std::isfinite(num); }

}  // namespace FloatUtil
}  // namespace tools
