#include "bake/step_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/base/log.h"

namespace bake {
namespace {

/// Opens the lock file, first removing whatever else stands in its place: a folder, a pipe, a link of any kind.
int OpenLockFile(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  // A lock file that its owner may not open is replaced as well; the lock is on the file, not on its contents.
  if (file < 0 && errno == EACCES && unlink(path.c_str()) == 0) {
    file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  }
  if (file < 0) throw engine::Error("cannot make the lock {}: {}", engine::Printable(path), std::strerror(errno));
  return file;
}

}  // namespace

StepLocks::StepLocks(const std::string& work, const std::vector<std::string>& steps) {
  try {
    for (const std::string& step : steps) {
      const std::string path = fmt::format("{}/{}.lock", work, step);
      _held.push_back(OpenLockFile(path));
      if (flock(_held.back(), LOCK_EX | LOCK_NB) == 0) continue;
      fmt::print("-- Waiting for another build of {} to finish baking {}\n", engine::Printable(work), step);
      std::fflush(stdout);
      while (flock(_held.back(), LOCK_EX) != 0) {
        if (errno != EINTR) throw engine::Error("cannot lock {}: {}", engine::Printable(path), std::strerror(errno));
      }
    }
  } catch (...) {
    for (const int file : _held) close(file);
    throw;
  }
}

StepLocks::~StepLocks() {
  for (const int file : _held) close(file);
}

}  // namespace bake
