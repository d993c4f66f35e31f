#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace sdk {

/// Holds the stand-ins' answers back until the next frame, as a real SDK never answers inside the call.
class Replies {
 public:
  void Post(std::function<void()> reply) { _waiting.push_back(std::move(reply)); }
  void Deliver() {
    for (const auto& reply : std::exchange(_waiting, {})) reply();
  }

 private:
  std::vector<std::function<void()>> _waiting;
};

}  // namespace sdk
