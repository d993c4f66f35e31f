/*
 * Keeps the running tweens in one shared list. Starting a tween appends it, StepAll moves each one
 * on by its own clock, and a stopped tween stays in the list until the sweep at the end of
 * StepAll. The tweens are held by pointer, so a reference from Start outlives a growing list.
 */
#include "engine/tweens/tween.h"

#include "engine/base/static.h"

namespace engine {
namespace {

Static<std::vector<std::unique_ptr<Tween>>> tweens;

// Reads the start value at the first call of the lambda, not here. Step makes no call while the
// delay runs, so the move starts from where the object is by then.
template <class Get, class Set>
Tween& TweenProperty(Object& object, const Vec3& to, float seconds, Get get, Set set) {
  return Tween::Start(object, seconds, [=, &object, from = std::optional<Vec3>()](float t) mutable {
    if (!from) from = std::invoke(get, object);
    std::invoke(set, object, t == 1 ? to : LerpUnclamped(*from, to, t));
  });
}

}  // namespace

Tween& Tween::Start(Object& object, float seconds, std::function<void(float)> apply) {
  Tween& tween = *tweens->emplace_back(std::make_unique<Tween>());
  tween._object = object;
  tween._owner = object.GetLifetime();
  tween._seconds = seconds;
  tween._apply = std::move(apply);
  return tween;
}

void Tween::StepAll() {
  // Callbacks may start tweens, which can reallocate the list, hence an index and no iterator. The
  // count is taken beforehand, so new ones wait for the next call.
  for (size_t i = 0, count = tweens->size(); i < count; ++i) {
    Tween& tween = *(*tweens)[i];
    try {
      if (!tween.IsOver()) tween.Step();
    } catch (const std::exception& error) {
      tween.Stop();
      LogError("a tween of {}: {}", tween._object->Path(), error.what());
    }
  }
  std::erase_if(*tweens, [](const auto& tween) { return tween->IsOver(); });
}

void Tween::Step() {
  _elapsed += Time::Delta(_clock);
  if (_elapsed < 0) return;
  if (_loop != LoopType::none && _seconds > 0) {
    // With pingPong and 2 seconds, 3 seconds give 1.5 laps, so progress is 1 - Eased(0.5).
    _elapsed = Repeat(_elapsed, _loop == LoopType::loop ? _seconds : 2 * _seconds);
    // The way back is eased like the way there.
    const float laps = _elapsed / _seconds;
    return _apply(laps <= 1 ? Eased(_ease, laps) : 1 - Eased(_ease, laps - 1));
  }
  if (_elapsed < _seconds) return _apply(Eased(_ease, _elapsed / _seconds));

  _apply(_ease == Ease::punch ? 0 : 1);
  // The last apply may have stopped the tween or destroyed its object; then onComplete must not
  // run.
  if (IsOver()) return;
  Stop();
  if (_onComplete) _onComplete();
}

void StopTweens(const Object& object) {
  for (const auto& tween : *tweens) {
    if (tween->_object == &object) tween->Stop();
  }
}

bool IsTweening(const Object& object) {
  return std::ranges::any_of(*tweens, [&](const auto& tween) { return tween->_object == &object && !tween->IsOver(); });
}

Tween& TweenPosition(Object& object, const Vec3& to, float seconds) {
  return TweenProperty(object, to, seconds, &Object::Position, &Object::SetPosition);
}

Tween& TweenLocalPosition(Object& object, const Vec3& to, float seconds) {
  return TweenProperty(object, to, seconds, &Object::LocalPosition, &Object::SetLocalPosition);
}

Tween& TweenScale(Object& object, const Vec3& to, float seconds) {
  return TweenProperty(object, to, seconds, &Object::LocalScale,
                       [](Object& target, const Vec3& scale) { target.SetLocalScale(scale); });
}

Tween& TweenLocalEuler(Object& object, const Vec3& to, float seconds) {
  const auto nearestAngles = [to](const Object& target) {
    Vec3 angles = target.LocalEuler();
    // Shifts the start by whole turns: from 350 to 10 the difference is 20, so it starts at -10.
    for (int axis = 0; axis < 3; ++axis) angles[axis] = to[axis] - DeltaAngle(angles[axis], to[axis]);
    return angles;
  };
  return TweenProperty(object, to, seconds, nearestAngles, &Object::SetLocalEuler);
}

}  // namespace engine
