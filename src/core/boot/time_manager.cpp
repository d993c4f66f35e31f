/*
 * Moves the game's time scale smoothly and keeps a single easing at a time, since each new one
 * stops the last. A pause blocks both slow-motion calls until SetPause(false).
 */
#include "core/boot/time_manager.h"

#include "core/data/common.h"
#include "core/framework/quorin_time.h"
#include "tools/tweens/fast_tween.h"

namespace game {
namespace {

Routine RainCoins(int count, float value, float wait) {
  for (int i = 0; i < count; ++i) {
    Common::ChangeCoin(value, true, 1);
    co_await engine::RealSeconds(wait);
  }
}

}  // namespace

void TimeManager::SetPause(bool pause) {
  constexpr float kResumeSeconds = 2;
  _isPaused = pause;
  if (!pause) return EaseToNormal(kResumeSeconds);
  // Stopped before the scale is set, so no running ease writes over the 0.
  _easing.Stop();
  QuorinTime::SetTimeScale(0);
}

void TimeManager::SlowMoAndBack() {
  if (_isPaused || QuorinTime::timeScale() == 0) return;
  _easing.Stop();
  _easing = StartRoutine(Dip());
}

void TimeManager::SocketSlowMo() {
  if (!_isPaused) EaseToNormal(1);
}

// Runs on the real clock, because game time stands still when the ease starts from 0.
void TimeManager::EaseToNormal(float realSeconds) {
  _easing.Stop();
  _easing = StartRoutine(EaseTimeScale(QuorinTime::timeScale(), 1, realSeconds, engine::Clock::Real));
}

Routine TimeManager::Dip() {
  co_await EaseTimeScale(1, 0.33f, 0.2f, engine::Clock::Game);
  co_await EaseTimeScale(0.3f, 1, 0.8f, engine::Clock::Game);
}

Routine TimeManager::EaseTimeScale(float from, float to, float seconds, engine::Clock clock) {
  // `last` tells a stop from outside apart from an ease that itself starts at 0: only the former
  // ends the easing.
  const auto apply = [this, last = from](float scale) mutable {
    // A video or a popup has stopped time since the last step, and will start it again itself.
    if (last > 0 && QuorinTime::timeScale() == 0) return _easing.Stop();
    QuorinTime::SetTimeScale(last = scale);
  };
  return tools::FastTween::Tween(from, to, seconds, clock == engine::Clock::Real, apply, engine::Ease::easeInOutSine);
}

void TimeManager::ChangeCoin(int count, float value, float wait) { StartRoutine(RainCoins(count, value, wait)); }

}  // namespace game
