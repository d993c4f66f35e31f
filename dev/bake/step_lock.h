#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bake {

/// Holds the locks of some steps of the bake, in the work folder, for as long as it lives. A step holds its own, and
/// the steps that read or write every step's files hold them all, so that two builds of one folder, or a build and
/// the steps that a stopped build left running, never bake or record the same files at once: the later one waits, and
/// says that it waits.
class StepLocks {
 public:
  StepLocks(const std::string& work, const std::vector<std::string>& steps);
  ~StepLocks();
  StepLocks(const StepLocks&) = delete;
  StepLocks& operator=(const StepLocks&) = delete;

 private:
  std::vector<int> _held;
};

}  // namespace bake
