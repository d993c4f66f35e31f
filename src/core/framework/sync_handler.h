#pragma once

#include <any>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace game {

class SyncHandlerManager;

/// What a queued call carries; the slots are the caller's to use.
struct SyncEventArgs {
  bool ErrorFlag() const { return ErrorMessage.has_value(); }

  std::any Sender{};
  std::any Data{};
  std::any ParamA{};
  std::any ParamB{};
  std::optional<std::string> ErrorMessage{};
};

using SyncEventHandler = std::function<void(SyncHandlerManager& sender, const SyncEventArgs& e)>;

/// One call waiting for the main thread. A smaller priority runs first; the name is for the log.
class SyncHandler {
 public:
  SyncHandler(SyncEventHandler handler, SyncEventArgs args, int priority, std::string name = "callback");

  const SyncEventArgs& args() const { return _args; }
  const SyncEventHandler& handler() const { return _handler; }
  int priority() const { return _priority; }
  void exe(SyncHandlerManager& sender) const { _handler(sender, _args); }

  const std::string name;
  std::atomic<bool> completed = false;

 private:
  SyncEventArgs _args;
  SyncEventHandler _handler;
  int _priority;
};

/// Takes calls from any thread and runs them one at a time on the thread that owns it.
///
/// A drain step either runs the head of the queue or drops a head that has run, so calls are two frames apart.
class SyncHandlerManager {
 public:
  using Handler = std::shared_ptr<SyncHandler>;

  /// Queues the call; on the owner thread it also takes a drain step at once.
  bool SyncCallHandler(const Handler& handler);
  bool AddCallHandler(const Handler& handler);
  void CallHandlerList();
  /// False when the call is missing or has already run.
  bool CallHandler(int index, SyncHandlerManager& sender, const Handler& handler);
  /// For other threads: blocks until the call has run, or for `ms` milliseconds.
  static void SyncCallWait(const Handler& handler, int ms);

  void onStart() { _threadId = std::this_thread::get_id(); }
  void onUpdate() { CallHandlerList(); }

 private:
  std::atomic<std::thread::id> _threadId = std::this_thread::get_id();
  std::mutex _listLock;
  std::deque<Handler> _handlerList;
  /// Touched by the owner thread only.
  bool _draining = false;
};

}  // namespace game
