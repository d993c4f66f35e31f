/*
 * Checks that work done on another thread reaches its caller through a Promise, and that actions
 * queued from other threads run on the main one. The test's own thread plays the main thread, so
 * it has to keep stepping the runtime while it waits, which StepUntil does. What a worker touches
 * is atomic and held by shared pointers, since a worker may outlast the run that started it.
 */
#include <atomic>
#include <thread>

#include "support/engine_test.h"
#include "tools/storage/json_async.h"

namespace tools {
namespace {

using engine::Promise;

class ThreadedTaskTest : public support::EngineTest {
 protected:
  /// The frames take no time, so that a slow machine cannot cause a time-out.
  void StepUntil(const std::function<bool()>& done) {
    // There is no limit on the tries, so a condition that does not come true hangs the test
    // instead of failing it.
    for (; !done(); std::this_thread::yield()) runtime.Step(0);
  }
  template <class T>
  Promise<T> Settled(Promise<T> promise) {
    StepUntil([&] { return !promise.IsPending(); });
    return promise;
  }
};

TEST_F(ThreadedTaskTest, DeliversAResultOrAnErrorAndStartsEachRunAfresh) {
  const auto mainThread = std::this_thread::get_id();
  // The lambda is copied into the task; through the shared pointer the copies still count in one
  // place.
  const auto runs = std::make_shared<std::atomic<int>>(0);
  const auto work = [=] {
    // Run one throws and run two reports whether it is off the main thread, so one task covers
    // both outcomes.
    if (++*runs == 1) throw engine::Error("first try");
    return std::this_thread::get_id() != mainThread;
  };
  ThreadedTask<bool> task(work, true);
  const Promise<bool> first, second;
  task.Run(first, 5);
  // A run while another is pending is refused by throwing, and the promise passed stays unused, so
  // it can be given to the next run.
  EXPECT_THROW(task.Run(second, 5), engine::Error);
  EXPECT_TRUE(Settled(first).IsRejected());
  EXPECT_EQ(engine::ErrorMessage(task.Error()), "first try");

  task.Run(second, 5);
  EXPECT_TRUE(Settled(second).Result());
  EXPECT_FALSE(task.Error());
  EXPECT_THROW(ThreadedTask<int>(nullptr, false), engine::Error);
}

// The first worker is held at the gate past its time-out, a second run finishes, and then the
// first is let go to return its late 1.
TEST_F(ThreadedTaskTest, AnAbandonedWorkerCannotOverwriteTheNextRun) {
  struct Gate {
    std::atomic<int> runs = 0;
    std::atomic<bool> open = false;
  };
  const auto gate = std::make_shared<Gate>();
  const auto work = [gate] {
    const int run = ++gate->runs;
    if (run == 1) gate->open.wait(false);
    return run;
  };
  ThreadedTask<int> task(work, false);
  // Counted before a worker exists; the count falls back to this once the workers have dropped
  // their hold on the gate.
  const long idleHolders = gate.use_count();
  const Promise<int> stuck, quick;
  task.Run(stuck, 0);
  // Makes sure the stuck worker has taken number 1, so that the quick run gets 2.
  StepUntil([&] { return gate->runs == 1; });
  // A limit of 0 still allows about a second: the promise is pending after 0.9 and has timed out
  // after 1.1.
  Wait(0.9);
  EXPECT_TRUE(stuck.IsPending());
  Wait(0.2);
  EXPECT_EQ(engine::ErrorMessage(task.Error()), "Threaded task timed out.");

  task.Run(quick, 5);
  EXPECT_EQ(Settled(quick).Result(), 2);
  gate->open = true;
  gate->open.notify_all();
  // Waits until the late worker is done; checking the result earlier could pass before it had a
  // chance to overwrite it.
  StepUntil([&] { return gate.use_count() == idleHolders; });
  EXPECT_EQ(task.Result(), 2);
}

TEST_F(ThreadedTaskTest, ActionsFromManyThreadsAllRunOnTheMainOne) {
  int count = 0;
  // An action queued from inside another must have run by the end of the same step.
  ThreadUtil::CallOnMainThread([&] { ThreadUtil::CallOnMainThread([&] { ++count; }); });
  Step();
  EXPECT_EQ(count, 1);

  std::vector<std::jthread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&] {
      for (int n = 0; n < 250; ++n) ThreadUtil::CallOnMainThread([&] { ++count; });
    });
  }
  // The total is 1 + 4 * 250 = 1001. The counter is a plain int, which is sound because the
  // increments happen on this thread.
  StepUntil([&] { return count == 1001; });
}

TEST_F(ThreadedTaskTest, JsonIsConvertedOnAWorker) {
  using Numbers = std::vector<int>;
  const auto text = JsonUtil::SerializeAsync(Numbers{1, 2});
  const auto read = JsonUtil::DeserializeAsync<Numbers>("[3]", false);
  // Broken text must reject the promise, not deliver an empty list.
  const auto broken = JsonUtil::DeserializeAsync<Numbers>("[3", true);
  EXPECT_EQ(Settled(text).Result(), "[1,2]");
  EXPECT_EQ(Settled(read).Result(), Numbers{3});
  EXPECT_TRUE(Settled(broken).IsRejected());
}

}  // namespace
}  // namespace tools
