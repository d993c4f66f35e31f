#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/routines/routine.h"
#include "engine/tweens/ease.h"

namespace engine {
class Image;
}

/// Tweens that are routines: start one on a component or await it. Each reports at once, then every frame, and lastly
/// exactly `to`. Only the float form reports anything when `time` is not above 0.
namespace tools::FastTween {

template <class T>
using Progress = std::function<void(T)>;

engine::Routine Tween(float from, float to, float time, bool ignoreTimeScale, Progress<float> progressCallback,
                      engine::Ease easeType = engine::Ease::linear);

/// For `int` and `int64_t`, which report each number once; and for `Vec2`, `Vec3`, `Quat` and `Color`, which never
/// overshoot.
template <class T>
requires(!std::floating_point<T>) engine::Routine
    Tween(T from, T to, float time, bool ignoreTimeScale, std::type_identity_t<Progress<T>> progressCallback,
          engine::Ease easeType = engine::Ease::linear);

/// Changes the image's alpha alone.
engine::Routine FadeUiImage(engine::Ref<engine::Image> image, float from = 1, float to = 0, float time = 1,
                            bool ignoreTimeScale = false, engine::Ease easeType = engine::Ease::linear);

inline float GetDeltaTime(bool ignoreTimeScale) {
  return ignoreTimeScale ? engine::Time::RealDelta() : engine::Time::Delta();
}

}  // namespace tools::FastTween
