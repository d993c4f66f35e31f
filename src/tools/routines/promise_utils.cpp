/*
 * Turns waits into promises: each wait makes a promise, leaves a copy with a routine that settles
 * it later, and returns without blocking. The routine runs on the component passed in, or on the
 * shared helper when none is. A condition is tried once right away, then once a frame until it
 * settles the promise or time runs out.
 */
#include "tools/routines/promise_utils.h"

#include "tools/behaviour/quill_helper.h"

namespace tools::PromiseUtils {
namespace {

using engine::Promise;

Static<bool> didRegisterToUnhandledExceptions;

Routine ResolveAfter(Promise<> promise, engine::Wait wait, int times) {
  for (int i = 0; i < times; ++i) co_await engine::Wait(wait);
  promise.Resolve();
}

/// Settles the promise if the condition holds or throws.
bool Settles(const Promise<>& promise, const std::function<bool()>& condition) {
  try {
    if (condition()) promise.Resolve();
  } catch (const std::exception&) {
    // Hands the condition's exception to the promise's holder instead of letting it escape into
    // the caller or the routine.
    promise.Reject(std::current_exception());
  }
  return !promise.IsPending();
}

Routine InternalWaitForCondition(Promise<> promise, std::function<bool()> condition, float timeout, bool shouldReject,
                                 std::string caller) {
  const double endTime = Time::RealNow() + timeout;
  // The condition is tried before the clock is read: started at 10 with a timeout of 2, a frame at
  // 12.1 still resolves if the condition holds by then.
  while (!Settles(promise, condition)) {
    if (Time::RealNow() >= endTime) {
      if (shouldReject) promise.Reject(engine::Error("InternalWaitForCondition Timed out\nStacktrace: {0}", caller));
      co_return;
    }
    co_await engine::NextFrame();
  }
}

}  // namespace

Promise<> WaitForEndOfFrame(int frameAmount) {
  const Promise<> promise;
  // Zero or a negative amount becomes 1; otherwise the loop would be skipped and the promise
  // resolved without a wait.
  QKQuillHelper::HelperObject().StartRoutine(ResolveAfter(promise, engine::NextFrame(), std::max(1, frameAmount)));
  return promise;
}

Promise<> WaitFor(float duration) { return WaitFor(QKQuillHelper::HelperObject(), duration); }

Promise<> WaitFor(Component& component, float duration) {
  const Promise<> promise;
  component.StartRoutine(ResolveAfter(promise, engine::RealSeconds(duration), 1));
  return promise;
}

Promise<> WaitForCondition(std::function<bool()> condition, float timeout, bool shouldReject, const char* caller) {
  return WaitForCondition(QKQuillHelper::HelperObject(), std::move(condition), timeout, shouldReject, caller);
}

Promise<> WaitForCondition(Component& component, std::function<bool()> condition, float timeout, bool shouldReject,
                           const char* caller) {
  // A bad timeout throws straight to the caller, before the condition is tried or a promise
  // exists.
  if (timeout <= 0) throw engine::Error("Timeout must be positive number");
  const Promise<> promise;
  // A condition that already holds or throws settles the promise here, and no routine is started.
  if (!Settles(promise, condition)) {
    component.StartRoutine(InternalWaitForCondition(promise, std::move(condition), timeout, shouldReject, caller));
  }
  return promise;
}

void ListenToUnhandledPromiseExceptions() {
  // Later calls stop here, as a second subscription would log each failure twice.
  if (std::exchange(*didRegisterToUnhandledExceptions, true)) return;
  engine::UnhandledRejection.Subscribe(nullptr, [](const std::string& error) {
    engine::LogError("Caught unhandled promise exception on object {0}! Exception:\n{1}", "Promise", error);
  });
}

}  // namespace tools::PromiseUtils
