/*
 * Logs each call and queues it until Take() empties the queue.
 */
#include "sdk/desktop/call_log.h"

#include <utility>

#include "engine/base/log.h"

namespace sdk {

void CallLog::Record(std::string service, std::string call, engine::Value::List args) {
  constexpr size_t kMaxKept = 20'000;
  engine::LogInfo("[simulated {}] {} {}", service, call, engine::ToJson(args));
  // A full queue drops its oldest call first, so 20,000 is the ceiling.
  if (_calls.size() == kMaxKept) _calls.pop_front();
  _calls.push_back({std::move(service), std::move(call), std::move(args)});
}

std::deque<Call> CallLog::Take() { return std::exchange(_calls, {}); }

}  // namespace sdk
