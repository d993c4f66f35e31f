#pragma once

#include "engine/scene/component.h"
#include "engine/tweens/ease.h"

namespace engine {

enum class LoopType { none, loop, pingPong };

/// A change over time that belongs to an object and ends with it. It runs whether or not the object is active, is
/// linear and on game time unless told otherwise, and takes its first step in the next tween phase:
///
///     TweenScale(GetObject(), Vec3(1), 0.3f).With(Ease::easeOutBack).On(Clock::Real).Then([this] { Done(); });
///
/// Keep a `Ref<Tween>` to stop just this one later.
class Tween : public Tracked {
 public:
  /// Calls `apply` each frame with the eased progress; the last call has exactly 1 (0 for a punch).
  static Tween& Start(Object& object, float seconds, std::function<void(float)> apply);
  static void StepAll();

  Tween& With(Ease ease) { return Set(_ease, ease); }
  Tween& On(Clock clock) { return Set(_clock, clock); }
  Tween& After(float delay) { return Set(_elapsed, -delay); }
  /// A looping tween never completes.
  Tween& Looping(LoopType loop) { return Set(_loop, loop); }
  /// Runs at the end, but not when the tween is stopped.
  Tween& Then(std::function<void()> onComplete) { return Set(_onComplete, std::move(onComplete)); }
  /// Also ends with `owner`: for callbacks into something that is not on the tweened object.
  Tween& While(const Tracked& owner) { return Set(_owner, owner.GetLifetime()); }
  void Stop() { _owner = {}; }

 private:
  friend void StopTweens(const Object& object);
  friend bool IsTweening(const Object& object);

  template <class T>
  Tween& Set(T& option, T value) {
    option = std::move(value);
    return *this;
  }
  bool IsOver() const { return !_object || !_owner.Alive(); }
  void Step();

  Ref<Object> _object;
  Lifetime _owner;
  float _seconds = 0;
  float _elapsed = 0;
  Ease _ease = Ease::linear;
  Clock _clock = Clock::Game;
  LoopType _loop = LoopType::none;
  std::function<void(float)> _apply;
  std::function<void()> _onComplete;
};

/// Stops every tween of the object, also from inside one of their callbacks.
void StopTweens(const Object& object);
bool IsTweening(const Object& object);

/// For a float, a vector or a colour.
template <class T, class Apply>
Tween& TweenValue(Object& object, T from, T to, float seconds, Apply apply) {
  return Tween::Start(object, seconds, [=](float t) mutable { apply(t == 1 ? to : LerpUnclamped(from, to, t)); });
}

// These start from where the object is when their delay is over.
Tween& TweenPosition(Object& object, const Vec3& to, float seconds);
Tween& TweenLocalPosition(Object& object, const Vec3& to, float seconds);
Tween& TweenScale(Object& object, const Vec3& to, float seconds);
/// Turns each angle the short way round.
Tween& TweenLocalEuler(Object& object, const Vec3& to, float seconds);

}  // namespace engine
