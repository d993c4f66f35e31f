/*
 * Replaces six file functions of the C library for the test program, so that a chosen call can
 * fail or end the process. FailAt sets the plan, each replacement asks Fails whether its turn has
 * come, and otherwise it calls the real function found through Real. The plan lives in atomics
 * because any thread may make these calls.
 */
#include "tests/engine/store/file_calls.h"

#include <dlfcn.h>
#include <sys/sendfile.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

// These stand in for the C library's own calls throughout the test program, and pass each on to it.
namespace engine::store_test::FileCalls {
namespace {

std::atomic<bool> counting = false;
std::atomic<bool> refuseLinks = false;
std::atomic<int> counted = 0;
std::atomic<int> failAt = 0;
std::atomic<int> failWith = 0;
std::atomic<const char*> only = nullptr;

/// True when this call to `name` is to fail, with errno set.
bool Fails(const char* name) {
  // The order matters: a call is counted only while counting is on and its name matches. The count
  // must equal failAt exactly, so with 3 the third call fails and the fourth passes again.
  if (!counting || (only && std::strcmp(only, name) != 0) || ++counted != failAt) return false;
  // Ends the process without running destructors or flushing buffers, much as a kill would.
  if (failWith == 0) _exit(kEndedStatus);
  errno = failWith;
  return true;
}

template <class Function>
Function* Real(const char* name) {
  // RTLD_NEXT finds the next definition after this one, which is the library's own. A plain lookup
  // could return the replacement and make it call itself.
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

void FailAt(int nth, int error, const char* onlyTo) {
  counted = 0;
  // Only the pointer is kept, so the name has to live as long as the counting, as a string literal
  // does.
  only = onlyTo;
  failAt = nth;
  failWith = error;
  // Switched on last, so that no call is measured against a half-changed plan.
  counting = true;
}

void RefuseLinks(bool refuse) { refuseLinks = refuse; }

void Reset() {
  // The count itself stays, so Counted can still be asked afterwards.
  counting = false;
  refuseLinks = false;
  failAt = 0;
}

int Counted() { return counted; }

}  // namespace engine::store_test::FileCalls

using namespace engine::store_test;

extern "C" int link(const char* from, const char* to) {
  static const auto real = FileCalls::Real<int(const char*, const char*)>("link");
  if (FileCalls::Fails("link")) return -1;
  // Comes after Fails, so that a refused link still counts as a call and can be the one at which
  // the process ends.
  if (FileCalls::refuseLinks) {
    errno = EXDEV;
    return -1;
  }
  return real(from, to);
}

extern "C" int unlink(const char* path) {
  static const auto real = FileCalls::Real<int(const char*)>("unlink");
  return FileCalls::Fails("unlink") ? -1 : real(path);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  static const auto real = FileCalls::Real<int(const char*, const char*)>("rename");
  return FileCalls::Fails("rename") ? -1 : real(from, to);
}

extern "C" int fsync(int file) {
  static const auto real = FileCalls::Real<int(int)>("fsync");
  return FileCalls::Fails("fsync") ? -1 : real(file);
}

extern "C" int fdatasync(int file) {
  static const auto real = FileCalls::Real<int(int)>("fdatasync");
  return FileCalls::Fails("fdatasync") ? -1 : real(file);
}

extern "C" ssize_t sendfile(int to, int from, off_t* offset, size_t count) noexcept {
  static const auto real = FileCalls::Real<ssize_t(int, int, off_t*, size_t)>("sendfile");
  return FileCalls::Fails("sendfile") ? -1 : real(to, from, offset, count);
}
