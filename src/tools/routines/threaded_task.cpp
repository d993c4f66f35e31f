#include "tools/routines/threaded_task.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/base/static.h"
#include "tools/behaviour/quill_helper.h"

namespace tools {
namespace {

constexpr float kShortestTimeout = 1;
constexpr float kLongestTimeout = 100;

const std::thread::id mainThread = std::this_thread::get_id();

class ActionQueue {
 public:
  static ActionQueue& Shared() {
    static auto& queue = *new ActionQueue;  // never freed: an abandoned worker may call in while the program exits
    return queue;
  }

  void Push(std::function<void()> action) {
    const std::lock_guard lock(_mutex);
    _actions.push_back(std::move(action));
  }

  /// None when it is empty.
  std::function<void()> Take() {
    const std::lock_guard lock(_mutex);
    if (_actions.empty()) return {};
    std::function<void()> action = std::move(_actions.front());
    _actions.pop_front();
    return action;
  }

 private:
  std::mutex _mutex;
  std::deque<std::function<void()>> _actions;
};

/// Keeps what one run of the engine left in the queue from reaching the next.
struct QueueSweeper {
  ~QueueSweeper() {
    while (ActionQueue::Shared().Take()) continue;
  }
};
engine::Static<QueueSweeper> sweeper;

/// `error` belongs to the worker until `done` is set.
struct WorkerReport {
  std::atomic<bool> done = false;
  std::exception_ptr error;
};

void Work(std::function<void()> work, const std::shared_ptr<WorkerReport>& report) {
  try {
    std::exchange(work, {})();
  } catch (const std::exception&) {
    report->error = std::current_exception();
  }
  report->done = true;
}

engine::Routine RunInternal(std::function<void()> work, float timeout,
                            std::function<void(std::exception_ptr)> onEnded) {
  const auto report = std::make_shared<WorkerReport>();
  std::thread(Work, std::move(work), report).detach();

  const double deadline = engine::Time::RealNow() + std::clamp(timeout, kShortestTimeout, kLongestTimeout);
  do {
    co_await engine::NextFrame();
  } while (!report->done && engine::Time::RealNow() < deadline);

  if (report->done) {
    onEnded(std::exchange(report->error, nullptr));
  } else {
    onEnded(std::make_exception_ptr(engine::Error("Threaded task timed out.")));
  }
}

}  // namespace

void ThreadUtil::CallOnMainThread(std::function<void()> action) {
  if (!action) return;
  ActionQueue::Shared().Push(std::move(action));
  // This makes the helper if need be, which no other thread may do.
  if (std::this_thread::get_id() == mainThread) QKQuillHelper::HelperObject();
}

void ThreadUtil::RunQueuedActions() {
  while (const std::function<void()> action = ActionQueue::Shared().Take()) action();
}

engine::RoutineHandle StartWorker(std::function<void()> work, float timeout,
                                  std::function<void(std::exception_ptr)> onEnded) {
  return QKQuillHelper::HelperObject().StartRoutine(RunInternal(std::move(work), timeout, std::move(onEnded)));
}

}  // namespace tools
