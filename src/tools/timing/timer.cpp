#include "tools/timing/timer.h"

#include "tools/behaviour/quill_helper.h"
#include "tools/patterns/safe_invoke.h"

namespace tools {
namespace {

using AnimationUtils::SafeInvoke;

Static<std::vector<Ref<Timer>>> timers;
Static<DateTime> timePaused;
/// The helper whose events drive the timers; it may be destroyed and made anew.
Static<Ref<QKQuillHelperConcrete>> hooked;

}  // namespace

Timer::Timer(int remainingTime, std::function<void(int)> onTickCallback, bool ignoreTimescale,
             std::function<void()> onCompleteCallback)
    : _ignoreTimescale(ignoreTimescale),
      _onTickCallback(std::move(onTickCallback)),
      _onCompletedCallback(std::move(onCompleteCallback)) {
  if (remainingTime <= 0) {
    engine::LogWarning("Tried to start timer with non-positive time.");
    SafeInvoke(_onCompletedCallback);
    return;
  }
  RemainingTime = remainingTime;
  SafeInvoke(_onTickCallback, remainingTime);
  HookUp();
  _isRunning = true;
  timers->push_back(this);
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
  for (const Ref<Timer>& timer : std::vector(timers->rbegin(), timers->rend())) {
    if (timer && timer->_isRunning) timer->Update(timer->_ignoreTimescale ? realSeconds : scaledSeconds);
  }
  std::erase_if(*timers, [](const Ref<Timer>& timer) { return !timer || !timer->_isRunning; });
}

void Timer::Update(float deltaTime) {
  if (!_ignoreTimescale && Time::Scale() == 0) return;
  _lastTickTime += deltaTime;
  // The callbacks are called through copies, as they may destroy this timer.
  const Ref<Timer> self = this;
  if (ShouldTick()) SafeInvoke(std::function(_onTickCallback), int{RemainingTime});
  if (!self || !Finished()) return;
  Dispose();
  SafeInvoke(std::function(_onCompletedCallback));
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
