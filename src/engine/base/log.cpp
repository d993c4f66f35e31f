/*
 * Passes each logged line to the registered sinks, in the order they were made. One lock covers
 * both delivery and changes to the list, so a sink cannot vanish on one thread while another is
 * calling it.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// Recursive, because a receiver may itself log.
std::recursive_mutex logMutex;

std::vector<const LogSink::Receiver*>& Receivers() {
  static std::vector<const LogSink::Receiver*> receivers;
  return receivers;
}

}  // namespace

void Log(LogLevel level, std::string_view line) {
  const std::lock_guard lock(logMutex);
  if (Receivers().empty() && level != LogLevel::Info) {
    fmt::print(stderr, "{}: {}\n", level == LogLevel::Error ? "error" : "warning", line);
  }
  // Goes by index and asks for the size each time, because a receiver may add a sink and make the
  // vector move its items.
  for (size_t i = 0; i < Receivers().size(); ++i) (*Receivers()[i])(level, line);
}

LogSink::LogSink(Receiver receiver) : _receiver(std::move(receiver)) {
  const std::lock_guard lock(logMutex);
  // The list holds this member's address, so a sink must stay where it was built.
  Receivers().push_back(&_receiver);
}

LogSink::~LogSink() {
  const std::lock_guard lock(logMutex);
  std::erase(Receivers(), &_receiver);
}

std::string Printable(std::string_view text) {
  std::string shown(text);
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto byte = static_cast<unsigned char>(shown[i]);
    if (byte < 0x20 || byte == 0x7f) shown[i] = '?';
    // The controls of the second set, as UTF-8 writes them, are obeyed by some terminals too.
    if (byte == 0xc2 && i + 1 < shown.size() && static_cast<unsigned char>(shown[i + 1]) < 0xa0 &&
        static_cast<unsigned char>(shown[i + 1]) >= 0x80) {
      // The pair c2 9b becomes a single '?', while c2 a0, a printable space, stays.
      shown.replace(i, 2, "?");
    }
  }
  return shown;
}

}  // namespace engine
