#pragma once

namespace engine::store_test {

/// The calls that change a folder, copy a file or make a change durable: link, unlink, rename, sendfile, fsync and
/// fdatasync. The tests count them and make one of them fail, or end the process there as a kill would.
namespace FileCalls {

/// From now on, counts the calls, or only those to the function named `only`, and makes the `nth` fail with `error`,
/// or end the process when `error` is 0.
void FailAt(int nth, int error, const char* only = nullptr);
/// From now on, every link fails as on a disk that knows none, with or without a failure at a count.
void RefuseLinks(bool refuse);
/// Stops counting and failing.
void Reset();
/// How many calls were counted.
int Counted();
/// The exit status of a process that was ended at a call.
inline constexpr int kEndedStatus = 86;

}  // namespace FileCalls

}  // namespace engine::store_test
