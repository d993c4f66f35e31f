#pragma once

#include "engine/routines/promise.h"
#include "engine/routines/routine.h"

namespace tools {

/// The way back from a worker thread.
namespace ThreadUtil {

/// Any thread may call this. The shared helper component runs the actions in order, in its next frame.
void CallOnMainThread(std::function<void()> action);
/// Also runs those that are queued meanwhile.
void RunQueuedActions();

}  // namespace ThreadUtil

/// Runs `work` on a new thread, and then `onEnded` on the main one with its error, if any. A worker that outlasts the
/// time-out, which is held to 1..100 seconds, is left to finish unheard.
engine::RoutineHandle StartWorker(std::function<void()> work, float timeout,
                                  std::function<void(std::exception_ptr)> onEnded);

/// A function that runs on a worker thread and settles a promise on the main one. The function must keep away from the
/// scene, and own what it uses: it may outlive the task.
template <class T>
class ThreadedTask {
 public:
  /// With `runOnTessaThread` the promise is settled through `ThreadUtil`, a frame later.
  ThreadedTask(std::function<T()> action, bool runOnTessaThread)
      : _action(std::move(action)), _runOnTessaThread(runOnTessaThread) {
    if (!_action) throw engine::Error("Delegate to perform can not be null!");
  }

  void Run(engine::Promise<T> promise, float timeout) {
    if (_watcher.IsRunning()) throw engine::Error("Attempted to run threaded task while it's already running.");
    // The worker writes to a slot of its own, which is read only once it has ended in time.
    const auto slot = std::make_shared<std::optional<T>>();
    _outcome = std::make_shared<Outcome>();
    const auto onEnded = [slot, promise, outcome = _outcome, queued = _runOnTessaThread](std::exception_ptr error) {
      *outcome = {error ? std::nullopt : std::move(*slot), error};
      const auto settle = [=] { error ? promise.Reject(error) : promise.Resolve(*outcome->result); };
      queued ? ThreadUtil::CallOnMainThread(settle) : settle();
    };
    _watcher = StartWorker([slot, action = _action] { slot->emplace(action()); }, timeout, onEnded);
  }

  // Of the latest run, once it has ended.
  const std::optional<T>& Result() const { return _outcome->result; }
  std::exception_ptr Error() const { return _outcome->error; }

 private:
  struct Outcome {
    std::optional<T> result;
    std::exception_ptr error;
  };

  engine::RoutineHandle _watcher;
  std::function<T()> _action;
  bool _runOnTessaThread;
  std::shared_ptr<Outcome> _outcome = std::make_shared<Outcome>();
};

}  // namespace tools
