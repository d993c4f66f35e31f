/*
 * Queues calls by priority and runs them one at a time, so that other threads can hand work to the
 * owner of the manager. The list is locked only while it is read or changed, not while a call
 * runs. Each pass of CallHandlerList either runs the head or removes a head that has finished.
 */
#include "core/framework/sync_handler.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "core/utility/debug_util.h"
#include "engine/base/log.h"

namespace game {

SyncHandler::SyncHandler(SyncEventHandler handler, SyncEventArgs args, int priority, std::string name)
    : name(std::move(name)), _args(std::move(args)), _handler(std::move(handler)), _priority(priority) {
  if (!_handler) throw std::invalid_argument("A queued call needs a handler");
}

bool SyncHandlerManager::SyncCallHandler(const Handler& handler) {
  if (!handler) return false;
  const std::thread::id owner = _threadId;
  const std::thread::id current = std::this_thread::get_id();
  const std::hash<std::thread::id> number;
  engine::LogInfo("[Thread Sync Call] : main thread {}, current {}", number(owner), number(current));
  AddCallHandler(handler);
  // Runs only the head of the queue, which need not be the call just added.
  if (current == owner) CallHandlerList();
  return true;
}

bool SyncHandlerManager::AddCallHandler(const Handler& handler) {
  engine::LogInfo("[Thread Sync Call] : add handler : {}", handler->name);
  const std::scoped_lock lock(_listLock);
  // A lower number runs first, and equals keep their order: a 2 added to 1, 2, 5 goes behind the
  // old 2.
  _handlerList.insert(std::ranges::upper_bound(_handlerList, handler->priority(), {}, &SyncHandler::priority), handler);
  for (int position = 0; const Handler& queued : _handlerList) {
    engine::LogInfo("[Thread Sync Queue] :({}) call: {}, priority : {}", position++, queued->name, queued->priority());
  }
  return true;
}

void SyncHandlerManager::CallHandlerList() {
  // A call that posts another is still the head of the queue, and would be run again.
  if (_draining) return;
  std::unique_lock lock(_listLock);
  if (_handlerList.empty()) return;
  const Handler head = _handlerList.front();
  if (head->completed) {
    _handlerList.pop_front();
    return;
  }
  // Released so that the call can post others. One with a lower number may then take the front, so
  // the finished call is removed by its flag on a later pass and not popped here.
  lock.unlock();
  _draining = true;
  CallHandler(0, *this, head);
  _draining = false;
}

bool SyncHandlerManager::CallHandler(int index, SyncHandlerManager& sender, const Handler& handler) {
  if (!handler || handler->completed) return false;
  engine::LogInfo("[Thread Sync Call] :({}) call: {}, priority : {}", index, handler->name, handler->priority());
  try {
    handler->exe(sender);
  } catch (const std::exception& error) {
    engine::LogInfo("[Thread Sync Call] :({}) call: {} Exception, message : {}", index, handler->name, error.what());
    engine::LogInfo("{}", DebugUtil::StackText());
  }
  // Set after a caught exception too, or the call would be run again and a waiter would sleep
  // until its deadline.
  handler->completed = true;
  return true;
}

void SyncHandlerManager::SyncCallWait(const Handler& handler, int ms) {
  constexpr std::chrono::milliseconds kPollInterval(50);
  // The flag is tested between sleeps, so the wait can overrun: 120 ms takes about 150. A call not
  // done by then stays queued.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!handler->completed && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(kPollInterval);
}

}  // namespace game
