#pragma once

#include "tools/prelude.h"

namespace game {

/// Pauses the battle for popups and plays the slow-motion moments, by easing the time scale.
class TimeManager : public Component {
 public:
  static inline Ref<TimeManager> instance;

  bool IsPaused() const { return _isPaused; }
  /// Stops time at once, or lets it come back up to speed over two seconds.
  void SetPause(bool pause);
  /// Ends the pause for a screen that starts time again by other means.
  void ForgetPause() { _isPaused = false; }
  /// A short dip, unless time is held.
  void SlowMoAndBack();
  /// Brings time back up to speed in a second, unless paused.
  void SocketSlowMo();
  /// Rains `value` coins `count` times, `wait` real seconds apart.
  void ChangeCoin(int count, float value, float wait);

 private:
  void OnCreate() override { instance = this; }
  void EaseToNormal(float realSeconds);
  Routine Dip();
  Routine EaseTimeScale(float from, float to, float seconds, engine::Clock clock);

  bool _isPaused = false;
  engine::RoutineHandle _easing;
};

}  // namespace game
