/*
 * Forwards a component's requests to what carries them out: World for enabling and destruction,
 * Scheduler for routines and delayed calls, and its ClassInfo for fields and handlers by name.
 */
#include "engine/scene/component.h"

#include "engine/routines/scheduler.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Takes its parameters by value, as they must live in the coroutine's frame until the wait is
// over.
Routine Delayed(float seconds, Clock clock, std::function<void()> action) {
  co_await Seconds(seconds, clock);
  action();
}

}  // namespace

void Component::SetEnabled(bool enabled) {
  if (std::exchange(_enabled, enabled) != enabled) World::RefreshRunning(*this);
}

void Component::DestroyComponent() { World::DestroyLater(*this); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!_object->IsActive()) {
    LogInfo("{} on {} did not start a routine: the object is inactive", _class->name, _object->Path());
    return {};
  }
  // Set first, because the routine's first step runs inside Start, and StopAllRoutines does
  // nothing while this is false.
  _usedRoutines = true;
  return Scheduler::Start(*this, std::move(routine), Scheduler::Kind::Routine);
}

void Component::StopAllRoutines() {
  if (std::exchange(_usedRoutines, false)) Scheduler::StopAll(*this, Scheduler::Kind::Routine);
}

RoutineHandle Component::CallAfter(float seconds, std::function<void()> action, Clock clock) {
  return Scheduler::Start(*this, Delayed(seconds, clock, std::move(action)), Scheduler::Kind::DelayedCall);
}

void Component::CancelDelayedCalls() { Scheduler::StopAll(*this, Scheduler::Kind::DelayedCall); }

// The cast to a void pointer yields the start of the most derived object, wherever Component lies
// within it.
Value Component::GetField(std::string_view name) const { return _class->Get(dynamic_cast<const void*>(this), name); }

void Component::SetField(std::string_view name, const Value& value) {
  _class->Set(dynamic_cast<void*>(this), name, value, {.scope = _object});
  // Not reached when Set throws.
  OnFieldChanged();
}

Value Component::CallHandler(std::string_view name, std::span<const Value> arguments) {
  return _class->Call(dynamic_cast<void*>(this), name, arguments, {.scope = _object});
}

void LogFault(const Component& component, const char* what, const std::exception& error) {
  LogError("{} on {}, in {}: {}", component.Class().name, component.GetObject().Path(), what, error.what());
}

}  // namespace engine
