#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/time/time.h"

namespace engine {

struct RunningRoutine;

/// What a suspended routine waits for. Made by `Seconds`, `NextFrame` and the others below.
class Wait {
 public:
  bool await_ready() const { return _condition && _condition(); }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> frame) {
    Suspend(*frame.promise().running, frame);
  }
  void await_resume() const {}

 private:
  friend class Scheduler;
  friend Wait Seconds(float seconds, Clock clock);
  friend Wait EndOfFrame();
  friend Wait Until(std::function<bool()> condition);

  void Suspend(RunningRoutine& running, std::coroutine_handle<> frame);

  Clock _clock = Clock::Game;
  double _due = 0;
  bool _endOfFrame = false;
  std::function<bool()> _condition;
};

/// Resumes in the first later frame by which that much time has passed.
[[nodiscard]] Wait Seconds(float seconds, Clock clock = Clock::Game);
[[nodiscard]] inline Wait RealSeconds(float seconds) { return Seconds(seconds, Clock::Real); }
[[nodiscard]] inline Wait NextFrame() { return Seconds(0); }
/// Resumes after this frame's late updates.
[[nodiscard]] Wait EndOfFrame();
/// Goes on at once when the condition holds; otherwise tests it once a frame.
[[nodiscard]] Wait Until(std::function<bool()> condition);

/// A coroutine that runs across frames. It does nothing until `Component::StartRoutine` takes it, or another routine
/// awaits it. Take arguments by value, and do not write one as a capturing lambda: both would dangle.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Frame = std::coroutine_handle<promise_type>;

  struct promise_type {
    /// Hands control back to the awaiting routine, if there is one.
    struct Finish {
      bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(Frame frame) const noexcept { return frame.promise().caller; }
      void await_resume() const noexcept {}
    };

    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() const { return {}; }
    Finish final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() { error = std::current_exception(); }

    RunningRoutine* running = nullptr;
    std::coroutine_handle<> caller = std::noop_coroutine();
    std::exception_ptr error;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
  Routine& operator=(Routine other) noexcept {
    std::swap(_frame, other._frame);
    return *this;
  }
  ~Routine() {
    if (_frame) _frame.destroy();
  }

  bool await_ready() const { return !_frame; }
  Frame await_suspend(Frame caller) {
    _frame.promise().running = caller.promise().running;
    _frame.promise().caller = caller;
    return _frame;
  }
  void await_resume() const {
    if (_frame && _frame.promise().error) std::rethrow_exception(_frame.promise().error);
  }

 private:
  friend class Scheduler;

  explicit Routine(Frame frame) : _frame(frame) {}

  Frame _frame;
};

/// Names a started routine or a delayed call. Dropping the handle lets it run on.
class RoutineHandle {
 public:
  RoutineHandle() = default;

  bool IsRunning() const;
  /// A routine that stops itself runs on to its next wait.
  void Stop() const;

 private:
  friend class Scheduler;

  std::weak_ptr<RunningRoutine> _running;
};

}  // namespace engine
