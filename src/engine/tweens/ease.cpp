/*
 * Turns linear progress into eased progress. `Eased` finds the family by the range its value falls
 * in, and `Family` derives the out and in-out forms from that family's ease-in. This depends on
 * the order of `Ease`: the forms of a family must follow each other as in, out, in-out.
 */
#include "engine/tweens/ease.h"

#include "engine/base/math.h"

namespace engine {
namespace {

constexpr float kOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Each family is written once, as its ease-in.

template <int Exponent>
float Power(float t) {
  float product = t;
  for (int i = 1; i < Exponent; ++i) product *= t;
  return product;
}

float Sine(float t) { return 1 - std::cos(t * kPi / 2); }
float Expo(float t) { return std::exp2(10 * (t - 1)); }
float Circ(float t) { return 1 - std::sqrt(1 - t * t); }
// Below 0 until t reaches overshoot / (overshoot + 1), about 0.63 for `kOvershoot`.
float BackBy(float overshoot, float t) { return t * t * ((overshoot + 1) * t - overshoot); }
float Back(float t) { return BackBy(kOvershoot, t); }
// For the in-out form, which halves the height of each half and so the overshoot with it.
float WideBack(float t) { return BackBy(kOvershoot * 1.525f, t); }

float Elastic(float t) {
  // The formula gives about -0.0005 at 0, so the ends are returned exactly.
  if (t == 0 || t == 1) return t;
  return -Expo(t) * std::sin((t - 1 - kElasticPeriod / 4) * 2 * kPi / kElasticPeriod);
}

float Bounce(float t) {
  // Runs backwards, from 2.75 at t = 0 to 0 at t = 1, as this is the ease-in. The arcs meet at
  // height 0: at `fall` 2, both 0.25 - 0.5² and 0.0625 - 0.25² are 0.
  const float fall = (1 - t) * 2.75f;
  const auto arc = [fall](float apex, float height) { return height - Power<2>(fall - apex); };
  if (fall < 1) return arc(0, 1);
  if (fall < 2) return arc(1.5f, 0.25f);
  return fall < 2.5f ? arc(2.25f, 0.0625f) : arc(2.625f, 0.015625f);
}

float Spring(float t) {
  const float wobble = std::sin(t * kPi * (0.2f + 2.5f * Power<3>(t)));
  return (1 + 1.2f * (1 - t)) * (t + wobble * std::pow(1 - t, 2.2f));
}

// Swings around 0 and ends there, not at 1.
float Punch(float t) { return t == 0 || t == 1 ? 0 : std::exp2(-10 * t) * std::sin(t * 2 * kPi / kElasticPeriod); }

using Shape = float (*)(float);

/// `ease` is the in, out or in-out form of the family that starts at `first`.
float Family(Ease ease, Ease first, float t, Shape in, Shape inOut) {
  switch ((static_cast<int>(ease) - static_cast<int>(first)) % 3) {
    case 0:
      return in(t);
    case 1:
      return 1 - in(1 - t);
    default:
      // Two half-size copies, the second turned around, meet at 0.5 when t is 0.5.
      return t < 0.5f ? inOut(2 * t) / 2 : 1 - inOut(2 - 2 * t) / 2;
  }
}

}  // namespace

float Eased(Ease ease, float t) {
  using enum Ease;
  if (ease >= easeInQuad && ease <= easeInOutCirc) {
    constexpr Shape kShapes[] = {Power<2>, Power<3>, Power<4>, Power<5>, Sine, Expo, Circ};
    // The index is not taken relative to `easeInQuad`, so that must be 0 and the table must keep
    // the enum's family order.
    const Shape shape = kShapes[static_cast<int>(ease) / 3];
    return Family(ease, easeInQuad, t, shape, shape);
  }
  if (ease >= easeInBounce && ease <= easeInOutBounce) return Family(ease, easeInBounce, t, Bounce, Bounce);
  if (ease >= easeInBack && ease <= easeInOutBack) return Family(ease, easeInBack, t, Back, WideBack);
  if (ease >= easeInElastic && ease <= easeInOutElastic) return Family(ease, easeInElastic, t, Elastic, Elastic);
  if (ease == punch) return Punch(t);
  // `Spring` needs the clamp: above 1 it would raise a negative number to the power 2.2, which is
  // NaN.
  return ease == spring ? Spring(Clamp01(t)) : Clamp01(t);
}

}  // namespace engine
