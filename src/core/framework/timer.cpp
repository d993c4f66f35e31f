/*
 * Runs countdowns on two lists, one fed with game time and one with real time. The register calls
 * put a Timer on a list of the TimeManager, whose OnFrame ticks the timers and then drops those
 * that are done. A callback may register further timers; these are first ticked in a later frame.
 */
#include "core/framework/timer.h"

namespace game::Quorin {
namespace {

constexpr float kLongestCountedFrame = 1.5f;

engine::Ref<TimeManager> manager;

}  // namespace

Timer::Timer(const engine::Tracked* owner, float time, OnUnScaledUpdate onUpdate, Callback onComplete)
    : _owner(owner ? owner->GetLifetime() : engine::Lifetime::OfThisRun()),
      _time(time),
      _onUpdate(std::move(onUpdate)),
      _onComplete(std::move(onComplete)) {}

void Timer::RegisterComplete(const engine::Tracked* owner, float time, Callback onComplete) {
  RegisterUpdateCompelete(owner, time, {}, std::move(onComplete));
}

void Timer::RegisterUpdate(const engine::Tracked* owner, float time, Callback onUpdate) {
  RegisterUpdateCompelete(owner, time, std::move(onUpdate), {});
}

void Timer::RegisterUpdateCompelete(const engine::Tracked* owner, float time, Callback onUpdate, Callback onComplete) {
  OnUnScaledUpdate update;
  // An empty callback leaves `update` empty, which Tick skips; a wrapper around it would throw
  // when called.
  if (onUpdate) update = [call = std::move(onUpdate)](float) { call(); };
  TimeManager::Instance()._timers.push_back(
      std::make_shared<Timer>(owner, time, std::move(update), std::move(onComplete)));
}

std::shared_ptr<const Timer> Timer::RegisterUnscaledUpdateAndComplete(const engine::Tracked* owner, float time,
                                                                      OnUnScaledUpdate onUnscaledUpdate,
                                                                      Callback onComplete) {
  return TimeManager::Instance()._unscaledTimers.emplace_back(
      std::make_shared<Timer>(owner, time, std::move(onUnscaledUpdate), std::move(onComplete)));
}

void Timer::Tick(float seconds) {
  if (isDone()) return;
  // Zero is not yet the end: 1 second in frames of 0.5 completes on the third tick, where the
  // update callback gets -0.5.
  _time -= seconds;
  // Marked before the callbacks, so that one that fails is not called for ever.
  _isDone = _time < 0;
  if (_onUpdate) _onUpdate(_time);
  if (_isDone && _onComplete) _onComplete();
}

TimeManager& TimeManager::Instance() {
  if (!manager) manager = engine::Object::Create("Quorin TimeManager").AddComponent<TimeManager>();
  return *manager;
}

void TimeManager::OnFrame() {
  // Counted before the first list runs, so that an unscaled timer added by its callbacks is not
  // charged for this frame.
  const size_t unscaledCount = _unscaledTimers.size();
  TickFirst(_timers, _timers.size(), engine::Time::Delta());
  if (engine::Time::RealDelta() <= kLongestCountedFrame)
    TickFirst(_unscaledTimers, unscaledCount, engine::Time::RealDelta());
}

void TimeManager::TickFirst(Timers& timers, size_t count, float seconds) {
  // Goes by index because a callback may grow the vector and move its storage. Erasing waits until
  // after the loop, so that no index shifts under it.
  for (size_t i = 0; i < count; ++i) engine::Guarded(*this, "a countdown", [&] { timers[i]->Tick(seconds); });
  std::erase_if(timers, [](const auto& timer) { return timer->isDone(); });
}

}  // namespace game::Quorin
