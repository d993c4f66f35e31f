#include "app/log_file.h"

#include <cstdio>
#include <utility>

namespace app {

using engine::LogLevel;

LogFile::LogFile(std::optional<LogLevel> echoFrom)
    : _echoFrom(echoFrom), _sink([this](LogLevel level, std::string_view line) { Write(level, line); }) {}

void LogFile::Open(const std::string& path) {
  // A log that cannot be written is no reason not to play, so nothing here reports a failure.
  _path = path;
  _file.close();
  std::rename(path.c_str(), (path + ".old").c_str());
  _file.open(path);
  _bytesWritten = 0;
  _file << std::exchange(_unwritten, {}) << std::flush;
}

void LogFile::Write(LogLevel level, std::string_view line) {
  constexpr size_t kMaxBytes = 4 << 20;
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  const std::string text = fmt::format("{}{}\n", prefix, line);
  if (_echoFrom && level >= *_echoFrom) std::fputs(text.c_str(), stderr);
  if (_path.empty()) {
    _unwritten += text;
    return;
  }
  if (_bytesWritten > kMaxBytes) Open(_path);
  _bytesWritten += text.size();
  _file << text << std::flush;
}

}  // namespace app
