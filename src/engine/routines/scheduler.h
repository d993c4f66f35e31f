#pragma once

#include "engine/routines/routine.h"

namespace engine {

class Component;

/// Steps the routines and delayed calls of all components, in the order they were started. Game code goes through
/// `Component::StartRoutine` and `Component::CallAfter`.
class Scheduler {
 public:
  enum class Kind { Routine, DelayedCall };

  static RoutineHandle Start(Component& owner, Routine routine, Kind kind);
  static void StopAll(const Component& owner, Kind kind);

  static void ResumeDue();
  static void ResumeAtEndOfFrame();

  /// Readies a routine that its holder steps, in place of the frame loop.
  static std::shared_ptr<RunningRoutine> Hold(Routine routine);
  /// Runs a held routine on to its next wait, unless it still waits for a time or a condition. False once it has
  /// ended; its error reaches the caller.
  static bool StepHeld(RunningRoutine& running);

 private:
  static void Resume(RunningRoutine& running);
  static bool IsDue(RunningRoutine& running);
};

}  // namespace engine
