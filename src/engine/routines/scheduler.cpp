/*
 * Keeps the started routines in one list and resumes them as their waits fall due. A routine runs
 * inside `Start` up to its first wait; `Wait::Suspend` then records what it waits for, and the two
 * resume passes test that record. Stopping only sets a flag, and `ResumeDue` later frees what is
 * over. Held routines stay outside the list and are stepped by their holder.
 */
#include "engine/routines/scheduler.h"

#include <vector>

#include "engine/base/static.h"
#include "engine/scene/component.h"

namespace engine {

struct RunningRoutine {
  Ref<Component> owner;
  Scheduler::Kind kind;
  // Owns the outermost frame, whose end is the end of the whole routine.
  Routine routine;
  /// The innermost of the routines that await each other.
  std::coroutine_handle<> suspended;
  Wait wait;
  int suspendedInFrame = 0;
  bool stopped = false;

  bool IsOver() const { return stopped || !owner; }
};

namespace {

// Sums of frame times fall a hair short of round numbers; that must not cost a whole frame.
constexpr double kTimeTolerance = 1e-6;

// Entries leave only at the end of `ResumeDue`, so a routine is never freed while it runs.
Static<std::vector<std::shared_ptr<RunningRoutine>>> routines;

}  // namespace

Wait Seconds(float seconds, Clock clock) {
  Wait wait;
  wait._clock = clock;
  // With zero seconds this is already due; `suspendedInFrame` is what puts it off to the next
  // frame.
  wait._due = Time::Now(clock) + seconds - kTimeTolerance;
  return wait;
}

Wait EndOfFrame() {
  Wait wait;
  wait._endOfFrame = true;
  return wait;
}

Wait Until(std::function<bool()> condition) {
  Wait wait;
  wait._condition = std::move(condition);
  return wait;
}

void Wait::Suspend(RunningRoutine& running, std::coroutine_handle<> frame) {
  running.suspended = frame;
  running.suspendedInFrame = Time::Frame();
  running.wait = std::move(*this);
}

bool RoutineHandle::IsRunning() const {
  const auto running = _running.lock();
  return running && !running->IsOver();
}

void RoutineHandle::Stop() const {
  if (const auto running = _running.lock()) running->stopped = true;
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine, Kind kind) {
  if (!routine._frame) return {};
  // A copy, not a reference: the routine may start others while it runs, and the vector may then
  // move its entries.
  const auto running = routines->emplace_back(Hold(std::move(routine)));
  running->owner = owner;
  running->kind = kind;
  Resume(*running);

  RoutineHandle handle;
  handle._running = running;
  return handle;
}

void Scheduler::StopAll(const Component& owner, Kind kind) {
  for (const auto& running : *routines) {
    if (running->kind == kind && running->owner == &owner) running->stopped = true;
  }
}

void Scheduler::ResumeDue() {
  // Goes by index because the list can grow meanwhile. Newcomers have already run to their first
  // wait, so the count leaves them out.
  for (size_t i = 0, count = routines->size(); i < count; ++i) {
    RunningRoutine& running = *(*routines)[i];
    if (IsDue(running)) Resume(running);
  }
  // Freeing a routine runs its locals' destructors, which may start others: take the finished ones out first.
  std::vector<std::shared_ptr<RunningRoutine>> finished;
  for (auto& running : *routines) {
    if (running->IsOver()) finished.push_back(std::move(running));
  }
  std::erase(*routines, nullptr);
}

void Scheduler::ResumeAtEndOfFrame() {
  for (size_t i = 0, count = routines->size(); i < count; ++i) {
    RunningRoutine& running = *(*routines)[i];
    // The frame of suspension is not checked, so a wait begun in this frame's updates ends in the
    // same frame.
    if (!running.IsOver() && running.wait._endOfFrame) Resume(running);
  }
}

std::shared_ptr<RunningRoutine> Scheduler::Hold(Routine routine) {
  const auto running = std::make_shared<RunningRoutine>();
  if (routine._frame) routine._frame.promise().running = running.get();
  running->suspended = routine._frame;
  running->routine = std::move(routine);
  return running;
}

bool Scheduler::StepHeld(RunningRoutine& running) {
  const Routine::Frame frame = running.routine._frame;
  if (!frame || frame.done()) return false;
  const Wait& wait = running.wait;
  if (wait._condition ? wait._condition() : Time::Now(wait._clock) >= wait._due) running.suspended.resume();
  // Rethrows an error that ended the routine, so it reaches the holder instead of being caught
  // here.
  if (frame.done()) running.routine.await_resume();
  return !frame.done();
}

bool Scheduler::IsDue(RunningRoutine& running) {
  const Wait& wait = running.wait;
  if (running.IsOver() || wait._endOfFrame || running.suspendedInFrame == Time::Frame()) return false;
  if (!wait._condition) return Time::Now(wait._clock) >= wait._due;

  bool holds = false;
  // A condition that throws ends its routine, or it would throw again every frame.
  if (!Guarded(*running.owner, "a routine's condition", [&] { holds = wait._condition(); })) running.stopped = true;
  return holds;
}

void Scheduler::Resume(RunningRoutine& running) {
  running.suspended.resume();
  // An inner routine that finishes passes control to its caller, so only the outermost frame tells
  // whether all is done.
  if (!running.routine._frame.done()) return;
  running.stopped = true;
  Guarded(*running.owner, "a routine", [&] { running.routine.await_resume(); });
}

}  // namespace engine
