#include "tools/timing/timer.h"

#include "tools/behaviour/quill_helper.h"
#include "tools/patterns/safe_invoke.h"

namespace tools {
namespace {

using AnimationUtils::SafeInvoke;

/// Owns every running timer. A timer leaves it only after a pass, as callbacks may dispose of timers during one.
Static<std::vector<std::unique_ptr<Timer>>> timers;
Static<DateTime> timePaused;
/// The helper whose events drive the timers; it may be destroyed and made anew.
Static<Ref<QKQuillHelperConcrete>> hooked;

}  // namespace

Timer::Timer(bool ignoreTimescale, std::function<void(int)> onTickCallback, std::function<void()> onCompleteCallback)
    : _ignoreTimescale(ignoreTimescale),
      _onTickCallback(std::move(onTickCallback)),
      _onCompletedCallback(std::move(onCompleteCallback)) {}

Ref<Timer> Timer::Start(int remainingTime, std::function<void(int)> onTickCallback, bool ignoreTimescale,
                        std::function<void()> onCompleteCallback) {
  if (remainingTime <= 0) {
    engine::LogWarning("Tried to start timer with non-positive time.");
    SafeInvoke(onCompleteCallback);
    return nullptr;
  }
  std::unique_ptr<Timer> timer(new Timer(ignoreTimescale, std::move(onTickCallback), std::move(onCompleteCallback)));
  const Ref<Timer> handle = timer.get();
  timer->RemainingTime = remainingTime;
  timer->_isRunning = true;
  HookUp();
  timers->push_back(std::move(timer));
  SafeInvoke(handle->_onTickCallback, remainingTime);
  return handle;
}

void Timer::HookUp() {
  QKQuillHelperConcrete& helper = QKQuillHelper::HelperObject();
  if (std::exchange(*hooked, &helper) == &helper) return;
  timePaused = Time::UtcNow();
  helper.OnUpdateFrame.Subscribe(&helper, [] { AdvanceAll((*GetDeltaTime)(), Time::RealDelta()); });
  helper.ApplicationPause.Subscribe(&helper, [](bool paused) {
    const DateTime since = std::exchange(*timePaused, Time::UtcNow());
    const auto away = static_cast<float>(std::max(0.0, *timePaused - since));
    if (!paused) AdvanceAll(away, away);
  });
}

void Timer::AdvanceAll(float scaledSeconds, float realSeconds) {
  // Over handles, last first: a callback may start timers, which are advanced from the next pass on.
  std::vector<Ref<Timer>> running;
  for (auto timer = timers->rbegin(); timer != timers->rend(); ++timer) running.emplace_back(timer->get());
  for (const Ref<Timer>& timer : running) {
    if (timer && timer->_isRunning) timer->Update(timer->_ignoreTimescale ? realSeconds : scaledSeconds);
  }
  std::erase_if(*timers, [](const std::unique_ptr<Timer>& timer) { return !timer->_isRunning; });
}

void Timer::Update(float deltaTime) {
  if (!_ignoreTimescale && Time::Scale() == 0) return;
  _lastTickTime += deltaTime;
  if (ShouldTick()) SafeInvoke(_onTickCallback, int{RemainingTime});
  if (!_isRunning || !Finished()) return;
  Dispose();
  SafeInvoke(_onCompletedCallback);
}

bool Timer::ShouldTick() {
  if (_lastTickTime < 1) return false;
  // A carry of exactly one second ticks, but comes off the count only with the next advance.
  const double seconds = std::ceil(_lastTickTime) - 1;
  _lastTickTime -= seconds;
  RemainingTime = engine::ToInt(RemainingTime - seconds);
  return true;
}

void Timer::Dispose() { _isRunning = false; }

}  // namespace tools
