/*
 * Turns a message into a stamped line, raises it to the listeners, then passes it to the logger's
 * own output. `Log` filters and formats, `Write` builds the line and `OnLogged` sends it on, which
 * in `TessaLogger` means the engine's log. The time text is shared by the loggers that use the
 * base `GetLogTime`, and the tools' own logger is made on first use.
 */
#include "tools/logging/logger.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "engine/base/static.h"
#include "engine/time/time.h"

namespace tools {
namespace {

constexpr std::string_view LOG_TIME_FORMAT = "hh:mm:ss";
constexpr std::array<std::string_view, 5> kLevelNames = {"TRACE", "LOG", "WARN", "ERROR", "EXCEPTION"};

engine::Static<int> lastDateStringFrame{-1};
engine::Static<std::string> dateTimeString;
engine::Static<std::shared_ptr<IBriskLogger>> sharedLogger;

}  // namespace

// The line prefix is built before the body moves `logPrefix` away: "AI" gives "[AI] ", and an
// empty one gives nothing.
BasicLogger::BasicLogger(std::string logPrefix)
    : _linePrefix(logPrefix.empty() ? "" : fmt::format(PREFIX_FORMAT, logPrefix)) {
  LogPrefix = std::move(logPrefix);
}

std::string BasicLogger::GetLogTime() const {
  // The exchange stores the current frame while comparing the previous one, so the clock is read
  // and formatted once per frame.
  if (std::exchange(*lastDateStringFrame, engine::Time::Frame()) != engine::Time::Frame()) {
    dateTimeString = engine::Time::LocalNow().Format(LOG_TIME_FORMAT);
  }
  return *dateTimeString;
}

void BasicLogger::Write(LogLevelType logLevel, std::string_view message) {
  const auto index = static_cast<size_t>(logLevel);
  if (index >= kLevelNames.size())
    throw std::out_of_range(fmt::format("logLevel: Log level {0} is unsupported", index));
  const std::string line =
      _linePrefix + fmt::format(LOG_MESSAGE_FORMAT, kLevelNames[index], GetLogTime(), engine::Time::Frame(), message);
  ReceivedLog.RaiseGuarded(logLevel, line);
  OnLogged(logLevel, line);
}

void TessaLogger::OnLogged(LogLevelType logLevel, const std::string& formattedMessage) {
  using enum engine::LogLevel;
  engine::Log(logLevel < LogLevelType::Warn    ? Info
              : logLevel == LogLevelType::Warn ? Warning
                                               : Error,
              formattedMessage);
}

IBriskLogger& BriskLog::InternalLogger() {
  // Also holds after `SetInternalLogger` was given null, so the next call makes a new default
  // logger.
  if (!*sharedLogger) {
    sharedLogger = std::make_shared<TessaLogger>();
    (*sharedLogger)->ReceivedLog.Subscribe(nullptr, [](LogLevelType level, const std::string& line) {
      ReceivedLog().RaiseGuarded(level, line);
    });
  }
  return **sharedLogger;
}

void BriskLog::SetInternalLogger(std::shared_ptr<IBriskLogger> logger) { sharedLogger = std::move(logger); }

LogEvent& BriskLog::ReceivedLog() {
  static LogEvent event;
  return event;
}

}  // namespace tools
