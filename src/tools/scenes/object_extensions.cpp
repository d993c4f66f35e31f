/*
 * Helpers for components and scene objects. Delayed calls run as routines that look up a handler
 * by name, and a shared list of their handles lets them be cancelled by component and name. The
 * rest sets single coordinates, walks object trees, waits for an object to become active, and
 * keeps hide flags in a small component on the object itself.
 */
#include "tools/scenes/object_extensions.h"

#include "engine/routines/scheduler.h"
#include "tools/routines/promise_utils.h"

namespace tools {
namespace {

struct NamedCall {
  Ref<Component> component;
  std::string action;
  engine::RoutineHandle handle;
};

// Calls that ended or were cancelled stay listed until the next InvokeMethodRepeating clears them
// out.
Static<std::vector<NamedCall>> namedCalls;

// Takes its arguments by value, because it runs on after the caller has returned. The loop tests
// at its end, so the handler is called once even when repeatTime is 0.
Routine CallRepeatedly(Ref<Component> component, std::string action, float delay, float repeatTime) {
  double due = Time::Now() + delay;
  do {
    co_await engine::Seconds(static_cast<float>(due - Time::Now()));
    component->CallHandler(action);
    // Counted from the planned time and not from the actual one, so that late frames do not add
    // up: with calls due at 11 and 11.5, one made at 11.02 is followed by a wait of 0.48.
    due += repeatTime;
  } while (repeatTime > 0);
}

void SetCoordinate(Object& object, int axis, float value) {
  Vec3 position = object.Position();
  position[axis] = value;
  object.SetPosition(position);
}

struct HideFlagsMark : Component {
  unsigned flags = kNoHideFlags;
};

}  // namespace

namespace QuillExtentions {

void Invoke(Component& component, const std::string& action, float time) {
  InvokeMethodRepeating(component, action, time, 0);
}

void InvokeMethodRepeating(Component& component, const std::string& action, float delay, float repeatTime) {
  // Checked here so that a wrong name throws to the caller, and not later inside the routine.
  const engine::HandlerInfo* handler = component.Class().FindHandler(action);
  if (!handler || handler->arity != 0) {
    throw engine::Error("{} has no handler '{}' that takes no arguments", component.Class().name, action);
  }
  std::erase_if(*namedCalls, [](const NamedCall& call) { return !call.handle.IsRunning(); });
  const auto handle = engine::Scheduler::Start(component, CallRepeatedly(component, action, delay, repeatTime),
                                               engine::Scheduler::Kind::DelayedCall);
  namedCalls->push_back({component, action, handle});
}

// Stops every call that matches, should the same handler have been scheduled more than once.
void CancelMethodRepeating(Component& component, const std::string& action) {
  for (const NamedCall& call : *namedCalls) {
    if (call.component == &component && call.action == action) call.handle.Stop();
  }
}

// The local handle is gone on return; from then on the instruction lives by the one that
// StepEachFrame holds.
engine::RoutineHandle StartBriskCoroutine(Component& component, Routine routine) {
  std::shared_ptr<BriskCoroutine<>> wrapper;
  return StartBriskCoroutine(component, std::move(routine), wrapper);
}

void SetPositionX(Object& object, float value) { SetCoordinate(object, 0, value); }
void SetPositionY(Object& object, float value) { SetCoordinate(object, 1, value); }
void SetPositionZ(Object& object, float value) { SetCoordinate(object, 2, value); }

}  // namespace QuillExtentions

void SceneObjectExtensions::SetLayerRecursively(Ref<Object> object, int layer) {
  if (object) object->ForEachInTree([layer](Object& each) { each.SetLayer(layer); });
}

engine::Promise<> SceneObjectExtensions::WaitForSceneObjectActive(Ref<Object> object, float timeout,
                                                                  bool printLogOnReject) {
  // An object that is destroyed meanwhile counts as not active, so the wait then runs on to its
  // time-out.
  return PromiseUtils::WaitForCondition([object] { return object && object->IsActive(); }, timeout, printLogOnReject);
}

void TransformExtensions::ForEachChild(const Object& object, const std::function<void(Object&)>& childAction,
                                       bool fullRecursion) {
  // The count is read anew each round, and the walk relies on the action leaving the earlier
  // children in place. With children A and B, and A1 below A, the order is A, A1, B, or just A, B
  // without fullRecursion.
  for (int i = 0; i < object.ChildCount(); ++i) {
    Object& child = object.Child(i);
    childAction(child);
    if (fullRecursion) ForEachChild(child, childAction, true);
  }
}

void HideFlagUtil::SetHideFlags(unsigned hideFlags, bool includeChildren, bool includeParent) {
  const auto mark = [&](Object& object) {
    // Without includeChildren this picks the own object alone, whatever includeParent says; with
    // it, includeParent decides whether the own object joins its descendants.
    const bool wanted = &object == &GetObject() ? includeParent || !includeChildren : includeChildren;
    // Replaces the earlier flags and does not add to them.
    if (wanted) object.GetOrAddComponent<HideFlagsMark>().flags = hideFlags;
  };
  GetObject().ForEachInTree(mark, engine::Search::ActiveOnly);
}

unsigned HideFlagUtil::GetHideFlags(const Object& object) {
  const Ref<HideFlagsMark> mark = object.GetComponent<HideFlagsMark>();
  return mark ? mark->flags : kNoHideFlags;
}

}  // namespace tools
