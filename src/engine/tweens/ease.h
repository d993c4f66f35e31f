#pragma once

namespace engine {

/// The easing curves. Content stores these numbers, so their order is fixed.
enum class Ease {
  easeInQuad,
  easeOutQuad,
  easeInOutQuad,
  easeInCubic,
  easeOutCubic,
  easeInOutCubic,
  easeInQuart,
  easeOutQuart,
  easeInOutQuart,
  easeInQuint,
  easeOutQuint,
  easeInOutQuint,
  easeInSine,
  easeOutSine,
  easeInOutSine,
  easeInExpo,
  easeOutExpo,
  easeInOutExpo,
  easeInCirc,
  easeOutCirc,
  easeInOutCirc,
  linear,
  spring,
  easeInBounce,
  easeOutBounce,
  easeInOutBounce,
  easeInBack,
  easeOutBack,
  easeInOutBack,
  easeInElastic,
  easeOutElastic,
  easeInOutElastic,
  /// A fading wobble that ends where it began.
  punch,
};

/// How far along a move is at progress `t`, from 0 to 1 with any overshoot. Only `linear` and `spring` clamp `t`.
float Eased(Ease ease, float t);

}  // namespace engine
