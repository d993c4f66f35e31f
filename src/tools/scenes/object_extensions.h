#pragma once

#include "engine/routines/promise.h"
#include "engine/scene/scenes.h"
#include "tools/logging/logger.h"
#include "tools/prelude.h"
#include "tools/routines/yield_instruction.h"

namespace tools {

namespace ComponentExtensions {

/// Its own object counts as the first.
template <class T>
Ref<T> GetComponentInParents(const Component& component) {
  return component.GetComponentInParent<T>();
}

}  // namespace ComponentExtensions

namespace QuillExtentions {

/// Warns when there is none.
template <class T>
Ref<T> GetSafeComponent(const Object& object) {
  const Ref<T> found = object.GetComponent<T>();
  if (!found) {
    BriskLog::Log("Expected to find component of type {0} but found none", LogLevelType::Warn, engine::TypeName<T>());
  }
  return found;
}

/// A copy without that element; throws when there is no such element.
template <class T>
std::vector<T> RemoveObjectAtIndex(std::vector<T> array, int index) {
  if (index < 0 || index >= std::ssize(array)) throw std::out_of_range("index");
  array.erase(array.begin() + index);
  return array;
}

// Delayed calls, on game time, of a handler of the component that takes no arguments. Any other name throws at once.
void Invoke(Component& component, const std::string& action, float time);
/// Calls only once when `repeatTime` is not above 0.
void InvokeMethodRepeating(Component& component, const std::string& action, float delay, float repeatTime);
void CancelMethodRepeating(Component& component, const std::string& action);

/// Runs the routine as an instruction, so that it may yield, on any component.
template <class T>
engine::RoutineHandle StartBriskCoroutine(Component& component, Routine routine,
                                          std::shared_ptr<BriskCoroutine<T>>& wrapper) {
  wrapper = std::make_shared<BriskCoroutine<T>>(std::move(routine));
  return component.StartRoutine(wrapper->StepEachFrame());
}
engine::RoutineHandle StartBriskCoroutine(Component& component, Routine routine);

// In the world.
void SetPositionX(Object& object, float value);
void SetPositionY(Object& object, float value);
void SetPositionZ(Object& object, float value);

}  // namespace QuillExtentions

namespace SceneObjectExtensions {

void SetLayerRecursively(Ref<Object> object, int layer);
/// At the time-out it rejects if `printLogOnReject`, and otherwise stays pending.
engine::Promise<> WaitForSceneObjectActive(Ref<Object> object, float timeout = 5, bool printLogOnReject = true);
inline bool IsNullOrDestroyed(Ref<Object> object) { return !object; }

}  // namespace SceneObjectExtensions

namespace TransformExtensions {

/// Parents before their children. Children that the action adds are visited too.
void ForEachChild(const Object& object, const std::function<void(Object&)>& childAction, bool fullRecursion);

}  // namespace TransformExtensions

/// How a development tool should treat an object; the game itself takes no notice.
enum HideFlags : unsigned { kNoHideFlags = 0, kHideInHierarchy = 1, kHideInInspector = 2, kNotEditable = 4 };

/// Sets the hide flags of its object, or of the active objects of its tree.
class HideFlagUtil : public Component {
 public:
  /// `includeParent` counts only together with `includeChildren`.
  void SetHideFlags(unsigned hideFlags, bool includeChildren = false, bool includeParent = true);
  static unsigned GetHideFlags(const Object& object);
};

/// A component base with three conveniences; no relation of `BriskBehaviour`.
class BriskBehavior : public Component {
 public:
  /// An object's first `TInterface` is listed once for every component of that object.
  template <class TInterface>
  static std::vector<Ref<TInterface>> FindObjectsOfInterface() {
    std::vector<Ref<TInterface>> all;
    const auto any = [](const Component&) { return true; };
    for (const Ref<Component>& component : engine::FindComponents(any, engine::Search::ActiveOnly)) {
      if (const Ref<TInterface> found = component->GetComponent<TInterface>()) all.push_back(found);
    }
    return all;
  }

  template <class TInterface>
  Ref<TInterface> GetInterfaceComponent() const {
    return GetComponent<TInterface>();
  }

  void Invoke(const std::string& action, float time) { QuillExtentions::Invoke(*this, action, time); }
};

}  // namespace tools
