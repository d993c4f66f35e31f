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

 private:
  static void Resume(RunningRoutine& running);
  static bool IsDue(RunningRoutine& running);
};

}  // namespace engine
