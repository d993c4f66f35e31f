/*
 * Runs a value from one end to the other over several frames, handing each step to a callback. The
 * `float` overload of `Tween` is the coroutine that keeps the time. The template drives it from 0
 * to 1 and turns that progress into its own type through `Between`, while `FadeUiImage` uses it
 * directly on an alpha.
 */
#include "tools/tweens/fast_tween.h"

#include <limits>
#include <optional>

#include "engine/base/log.h"
#include "engine/canvas/image.h"
#include "tools/geometry/geometry.h"
#include "tools/tweens/tween_eases.h"

namespace tools::FastTween {
namespace {

using engine::Ease;
using engine::Routine;

template <class T>
T Between(const T& from, const T& to, float progress) {
  // Gives the exact end value, free of rounding from the interpolation.
  if (progress == 1) return to;
  if constexpr (std::integral<T>) {
    using Limits = std::numeric_limits<T>;
    const long double value = engine::LerpUnclamped<long double>(from, to, progress);
    // An ease may overshoot the ends, and converting a number outside the range of `T` would be
    // undefined, hence the clamp. The cast drops the fraction: 0 to 10 at progress 0.25 gives 2.
    return static_cast<T>(std::clamp<long double>(value, Limits::min(), Limits::max()));
  } else if constexpr (std::same_as<T, engine::Quat>) {
    return BlendRotations(from, to, progress);
  } else {
    return engine::Lerp(from, to, progress);
  }
}

}  // namespace

Routine Tween(float from, float to, float time, bool ignoreTimeScale, Progress<float> progressCallback, Ease easeType) {
  if (time == std::numeric_limits<float>::infinity()) {
    engine::LogWarning("Attempted to tween with positive infinity time!");
    co_return;
  }
  if (!TweenEases::GetEasingFunction(easeType)) {
    engine::LogWarning("Ease {} cannot lead from one value to another; tweening linearly", static_cast<int>(easeType));
    easeType = Ease::linear;
  }
  // The step is read after the wait, so it belongs to the new frame. With a time of 1 s and frames
  // of 0.4 s, the callback sees progress 0, 0.4 and 0.8, then `to` from the line after the loop. A
  // time of 0 or less skips the loop and reports `to` at once.
  for (float elapsed = 0; elapsed < time; elapsed += GetDeltaTime(ignoreTimeScale)) {
    if (progressCallback) progressCallback(engine::LerpUnclamped(from, to, engine::Eased(easeType, elapsed / time)));
    co_await engine::NextFrame();
  }
  if (progressCallback) progressCallback(to);
}

// `type_identity_t` keeps the callback out of type deduction, so a plain lambda can be passed.
template <class T>
requires(!std::floating_point<T>) Routine Tween(T from, T to, float time, bool ignoreTimeScale,
                                                std::type_identity_t<Progress<T>> progressCallback, Ease easeType) {
  // Here a time of 0 or less reports nothing, not even `to`, unlike in the `float` overload.
  if (!progressCallback || time <= 0) return {};
  const auto report = [=, last = std::optional<T>()](float progress) mutable {
    const T value = Between(from, to, progress);
    // Whole numbers are reported only when they change, and the first one always is, as `last`
    // starts empty. Other types are reported on every step.
    if (std::exchange(last, value) != value || !std::integral<T>) progressCallback(value);
  };
  return Tween(0.0f, 1.0f, time, ignoreTimeScale, report, easeType);
}

Routine FadeUiImage(engine::Ref<engine::Image> image, float from, float to, float time, bool ignoreTimeScale,
                    Ease easeType) {
  if (time <= 0) return {};
  return Tween(
      from, to, time, ignoreTimeScale, [image](float alpha) { image->SetAlpha(alpha); }, easeType);
}

// The template's body is in this source file, so a further value type needs its own line here to
// link from elsewhere.
template Routine Tween(int, int, float, bool, Progress<int>, Ease);
template Routine Tween(std::int64_t, std::int64_t, float, bool, Progress<std::int64_t>, Ease);
template Routine Tween(engine::Vec2, engine::Vec2, float, bool, Progress<engine::Vec2>, Ease);
template Routine Tween(engine::Vec3, engine::Vec3, float, bool, Progress<engine::Vec3>, Ease);
template Routine Tween(engine::Quat, engine::Quat, float, bool, Progress<engine::Quat>, Ease);
template Routine Tween(engine::Color, engine::Color, float, bool, Progress<engine::Color>, Ease);

}  // namespace tools::FastTween
