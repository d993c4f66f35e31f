#pragma once

#include <deque>
#include <string>

#include "engine/base/value.h"

namespace sdk {

/// What the stand-ins say in place of a version number, and in place of a key or token.
inline constexpr const char* kSimulated = "simulated";
inline constexpr const char* kSecret = "<secret>";

struct Call {
  std::string service;
  std::string call;
  engine::Value::List args;
};

/// Logs what the stand-ins are asked to do, and keeps the most recent of it for tests and the driver.
class CallLog {
 public:
  void Record(std::string service, std::string call, engine::Value::List args = {});
  /// The calls since the last Take().
  std::deque<Call> Take();

 private:
  std::deque<Call> _calls;
};

}  // namespace sdk
