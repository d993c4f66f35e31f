/*
 * Starts a child process with its three standard streams tied to files in a temporary folder, then
 * signals it, waits for it and reads what it wrote. Files, unlike pipes, need no reader, so a
 * child with much output does not block. The process id doubles as the state: it is above zero
 * until the child has been waited for.
 */
#include "support/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <utility>

#include "engine/base/files.h"

namespace support {

Process::Process(const std::vector<std::string>& command, const std::string& input) {
  engine::WriteFile(_streams / "in", input);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, (_streams / "in").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, (_streams / "out").c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, (_streams / "err").c_str(), O_WRONLY | O_CREAT, 0600);

  std::vector<char*> arguments;
  for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
  // The argument list must end with a null pointer.
  arguments.push_back(nullptr);
  // Returns the error number itself rather than setting errno.
  const int error = posix_spawnp(&_id, arguments[0], &files, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (error != 0) throw engine::Error("cannot start {}: {}", command[0], std::strerror(error));
}

// Blocks until the child has ended, which also leaves no zombie; a child that ignores SIGTERM
// holds this up. The folder is removed afterwards.
Process::~Process() {
  Signal(SIGTERM);
  Wait();
}

std::string Process::Program(const std::string& name) {
  return std::filesystem::read_symlink("/proc/self/exe").replace_filename(name);
}

void Process::Signal(int signal) const {
  // An id of 0 would make kill signal the caller's whole process group.
  if (_id > 0) kill(_id, signal);
}

int Process::Wait() {
  // Clearing the id lets Wait be called again for the same result, and keeps later signals from a
  // process that has since been given that id.
  if (_id > 0) waitpid(std::exchange(_id, 0), &_status, 0);
  // An exit with 3 gives 3; an end by SIGTERM gives -15.
  return WIFEXITED(_status) ? WEXITSTATUS(_status) : -WTERMSIG(_status);
}

std::string Process::Output() const { return engine::ReadFile(_streams / "out").value_or(""); }
std::string Process::Errors() const { return engine::ReadFile(_streams / "err").value_or(""); }

}  // namespace support
