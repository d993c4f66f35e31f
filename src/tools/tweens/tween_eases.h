/*
 * Pairs each ease with a callable that maps a progress value onto the span from start to end. The
 * named constants hold nothing but their ease number; calling one has the engine shape the
 * progress and then interpolates. `GetEasingFunction` wraps the same type for an ease chosen at
 * run time. `clerp` and `punch` stand apart: the first picks a direction round the circle, the
 * second has no start or end.
 */
#pragma once

#include <functional>

#include "engine/base/math.h"
#include "engine/tweens/ease.h"

/// The engine's eases as equations of a start, an end and the progress between them.
namespace tools::TweenEases {

using EaseType = engine::Ease;
using EasingFunction = std::function<float(float start, float end, float value)>;

/// One ease, to be called like a function.
struct Equation {
  // The interpolation is not clamped, so a curve may pass its ends: from 10 to 20, an eased
  // progress of 1.1 gives 21.
  float operator()(float start, float end, float value) const {
    return engine::LerpUnclamped(start, end, engine::Eased(type, value));
  }

  EaseType type;
};

inline constexpr Equation easeInQuad{EaseType::easeInQuad};
inline constexpr Equation easeOutQuad{EaseType::easeOutQuad};
inline constexpr Equation easeInOutQuad{EaseType::easeInOutQuad};
inline constexpr Equation easeInCubic{EaseType::easeInCubic};
inline constexpr Equation easeOutCubic{EaseType::easeOutCubic};
inline constexpr Equation easeInOutCubic{EaseType::easeInOutCubic};
inline constexpr Equation easeInQuart{EaseType::easeInQuart};
inline constexpr Equation easeOutQuart{EaseType::easeOutQuart};
inline constexpr Equation easeInOutQuart{EaseType::easeInOutQuart};
inline constexpr Equation easeInQuint{EaseType::easeInQuint};
inline constexpr Equation easeOutQuint{EaseType::easeOutQuint};
inline constexpr Equation easeInOutQuint{EaseType::easeInOutQuint};
inline constexpr Equation easeInSine{EaseType::easeInSine};
inline constexpr Equation easeOutSine{EaseType::easeOutSine};
inline constexpr Equation easeInOutSine{EaseType::easeInOutSine};
inline constexpr Equation easeInExpo{EaseType::easeInExpo};
inline constexpr Equation easeOutExpo{EaseType::easeOutExpo};
inline constexpr Equation easeInOutExpo{EaseType::easeInOutExpo};
inline constexpr Equation easeInCirc{EaseType::easeInCirc};
inline constexpr Equation easeOutCirc{EaseType::easeOutCirc};
inline constexpr Equation easeInOutCirc{EaseType::easeInOutCirc};
inline constexpr Equation linear{EaseType::linear};
inline constexpr Equation spring{EaseType::spring};
inline constexpr Equation easeInBounce{EaseType::easeInBounce};
inline constexpr Equation easeOutBounce{EaseType::easeOutBounce};
inline constexpr Equation easeInOutBounce{EaseType::easeInOutBounce};
inline constexpr Equation easeInBack{EaseType::easeInBack};
inline constexpr Equation easeOutBack{EaseType::easeOutBack};
inline constexpr Equation easeInOutBack{EaseType::easeInOutBack};
inline constexpr Equation easeInElastic{EaseType::easeInElastic};
inline constexpr Equation easeOutElastic{EaseType::easeOutElastic};
inline constexpr Equation easeInOutElastic{EaseType::easeInOutElastic};

/// Between two angles in degrees, the short way round; the result is not wrapped.
inline float clerp(float start, float end, float value) {
  const float turn = end - start;
  // At most one full turn is added. From 350 to 10 the turn is -340, becomes 20, and halfway gives
  // 360 rather than 0. Angles more than 540 apart still go the long way.
  const float wrap = turn < -180 ? 360 : turn > 180 ? -360 : 0;
  return start + (turn + wrap) * value;
}

inline float punch(float amplitude, float value) { return amplitude * engine::Eased(EaseType::punch, value); }

/// None for `punch`, which leads nowhere, and for a number that is no ease.
inline EasingFunction GetEasingFunction(EaseType easeType) {
  // Relies on the order of the enumerators: the usable eases run from `easeInQuad` up to, but not
  // including, `punch`. The empty function must be tested before use, since calling it throws
  // `std::bad_function_call`.
  if (easeType < EaseType::easeInQuad || easeType >= EaseType::punch) return {};
  return Equation{easeType};
}

}  // namespace tools::TweenEases
