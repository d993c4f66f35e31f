#include "tests/engine/store/file_calls.h"

#include <dlfcn.h>
#include <sys/sendfile.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

// These stand in for the C library's own calls throughout the test program, and pass each on to it.
namespace engine::store_test::FileCalls {
namespace {

std::atomic<bool> counting = false;
std::atomic<bool> refuseLinks = false;
std::atomic<int> counted = 0;
std::atomic<int> failAt = 0;
std::atomic<int> failWith = 0;

/// True when this call is to fail, with errno set.
bool Fails() {
  if (!counting || ++counted != failAt) return false;
  if (failWith == 0) _exit(kEndedStatus);
  errno = failWith;
  return true;
}

template <class Function>
Function* Real(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

void FailAt(int nth, int error) {
  counted = 0;
  failAt = nth;
  failWith = error;
  counting = true;
}

void RefuseLinks(bool refuse) { refuseLinks = refuse; }

void Reset() {
  counting = false;
  refuseLinks = false;
  failAt = 0;
}

int Counted() { return counted; }

}  // namespace engine::store_test::FileCalls

using namespace engine::store_test;

extern "C" int link(const char* from, const char* to) {
  static const auto real = FileCalls::Real<int(const char*, const char*)>("link");
  if (FileCalls::Fails()) return -1;
  if (FileCalls::refuseLinks) {
    errno = EXDEV;
    return -1;
  }
  return real(from, to);
}

extern "C" int unlink(const char* path) {
  static const auto real = FileCalls::Real<int(const char*)>("unlink");
  return FileCalls::Fails() ? -1 : real(path);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  static const auto real = FileCalls::Real<int(const char*, const char*)>("rename");
  return FileCalls::Fails() ? -1 : real(from, to);
}

extern "C" int fsync(int file) {
  static const auto real = FileCalls::Real<int(int)>("fsync");
  return FileCalls::Fails() ? -1 : real(file);
}

extern "C" int fdatasync(int file) {
  static const auto real = FileCalls::Real<int(int)>("fdatasync");
  return FileCalls::Fails() ? -1 : real(file);
}

extern "C" ssize_t sendfile(int to, int from, off_t* offset, size_t count) noexcept {
  static const auto real = FileCalls::Real<ssize_t(int, int, off_t*, size_t)>("sendfile");
  return FileCalls::Fails() ? -1 : real(to, from, offset, count);
}
