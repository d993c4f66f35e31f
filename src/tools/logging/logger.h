#pragma once

#include <fmt/core.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/event.h"

namespace tools {

enum class LogLevelType { Trace, Log, Warn, Error, Exception };

/// Raised with the level and the finished line.
using LogEvent = engine::Event<LogLevelType, const std::string&>;

/// A logger of the tools: it filters by level and lets listeners see every line.
class IBriskLogger {
 public:
  virtual ~IBriskLogger() = default;

  /// `message` is a format only when there are parameters, so that plain text may hold braces.
  template <typename... Parameters>
  void Log(std::string_view message, LogLevelType logLevel, const Parameters&... parameters) {
    if (!IsEnabled || logLevel < MinLogLevel) return;
    if constexpr (sizeof...(parameters) == 0) {
      Write(logLevel, message);
    } else {
      Write(logLevel, fmt::format(fmt::runtime(message), parameters...));
    }
  }

  LogEvent ReceivedLog;
  std::string LogPrefix;
  bool IsEnabled = true;
  LogLevelType MinLogLevel = LogLevelType::Trace;

 private:
  virtual void Write(LogLevelType logLevel, std::string_view message) = 0;
};

/// Base of a class that carries its own logger.
struct IBriskLoggable {
  std::shared_ptr<IBriskLogger> InternalLogger;
};

/// Stamps each line with its level, the time and the frame number.
class BasicLogger : public IBriskLogger {
 public:
  static constexpr std::string_view LOG_MESSAGE_FORMAT = "[{0} ({1}) - {2}] {3}";
  static constexpr std::string_view PREFIX_FORMAT = "[{0}] ";

  /// The lines keep this prefix even when `LogPrefix` is changed later.
  explicit BasicLogger(std::string logPrefix = "");

 protected:
  /// "hh:mm:ss" on the 12-hour clock, the same for every line of a frame.
  virtual std::string GetLogTime() const;
  virtual void OnLogged(LogLevelType /*logLevel*/, const std::string& /*formattedMessage*/) {}

 private:
  void Write(LogLevelType logLevel, std::string_view message) override;

  std::string _linePrefix;
};

/// Writes its lines to the engine's log with the matching severity.
class TessaLogger : public BasicLogger {
 public:
  using BasicLogger::BasicLogger;

 protected:
  void OnLogged(LogLevelType logLevel, const std::string& formattedMessage) override;
};

/// The logger that the tools themselves write to.
namespace BriskLog {

IBriskLogger& InternalLogger();
/// The lines of a replacement are not repeated by `ReceivedLog`.
void SetInternalLogger(std::shared_ptr<IBriskLogger> logger);
LogEvent& ReceivedLog();

inline LogLevelType MinLogLevel() { return InternalLogger().MinLogLevel; }
inline void SetMinLogLevel(LogLevelType level) { InternalLogger().MinLogLevel = level; }

template <typename... Parameters>
void Log(std::string_view message, LogLevelType logLevel, const Parameters&... parameters) {
  InternalLogger().Log(message, logLevel, parameters...);
}

}  // namespace BriskLog

namespace LoggerUtils {

/// Logs to `target` if there is one.
template <typename... Parameters>
void SafeLog(IBriskLogger* target, std::string_view message, LogLevelType logLevel, const Parameters&... parameters) {
  if (target) target->Log(message, logLevel, parameters...);
}

}  // namespace LoggerUtils
}  // namespace tools
