#pragma once

#include "engine/routines/promise.h"
#include "tools/prelude.h"

/// Waits as promises, on real time. One that runs on a given component stays pending if that is deactivated.
namespace tools::PromiseUtils {

/// At least one frame.
engine::Promise<> WaitForEndOfFrame(int frameAmount);

engine::Promise<> WaitFor(float duration);
engine::Promise<> WaitFor(Component& component, float duration);

/// Rejects when the condition throws. At the time-out it rejects, naming the caller, or else stays pending for ever.
engine::Promise<> WaitForCondition(std::function<bool()> condition, float timeout, bool shouldReject,
                                   const char* caller = __builtin_FUNCTION());
engine::Promise<> WaitForCondition(Component& component, std::function<bool()> condition, float timeout,
                                   bool shouldReject, const char* caller = __builtin_FUNCTION());

/// From now on, logs each failure that reaches the end of a chain.
void ListenToUnhandledPromiseExceptions();

}  // namespace tools::PromiseUtils
