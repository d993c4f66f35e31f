#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace support {

/// A child process whose output is kept. If it still runs at the end of this object's life, it is told to end.
class Process {
 public:
  /// The command is looked up in PATH; begin it with "env" to change its environment.
  explicit Process(const std::vector<std::string>& command, const std::string& input = "");
  ~Process();

  /// The path of one of this build's programs.
  static std::string Program(const std::string& name);

  void Signal(int signal) const;
  /// Its exit status, or minus the signal that ended it.
  int Wait();
  /// What it has written so far.
  std::string Output() const;
  std::string Errors() const;

 private:
  TempFolder _streams;
  pid_t _id = 0;
  int _status = 0;
};

}  // namespace support
