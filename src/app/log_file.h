#pragma once

#include <fstream>
#include <optional>

#include "engine/base/log.h"

namespace app {

/// Writes the log to a file of bounded size, and its more serious lines to standard error too.
class LogFile {
 public:
  /// Lines of `echoFrom` and above go to standard error; with none, no line does.
  explicit LogFile(std::optional<engine::LogLevel> echoFrom);

  /// Writes to `path` from now on, starting with the lines so far. What was there is kept as `path`.old.
  void Open(const std::string& path);

 private:
  void Write(engine::LogLevel level, std::string_view line);

  std::optional<engine::LogLevel> _echoFrom;
  std::string _path;
  std::string _unwritten;
  std::ofstream _file;
  size_t _bytesWritten = 0;
  engine::LogSink _sink;
};

}  // namespace app
