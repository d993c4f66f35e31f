#pragma once

#include "engine/base/log.h"
#include "engine/routines/routine.h"
#include "engine/scene/object.h"

namespace engine {

/// A piece of behaviour or data on an object. Its life, in order:
///
///     OnLoaded       its fields are read and its tree is whole; also on inactive objects and in templates
///     OnCreate       once, when its object is first active, even if the component is disabled
///     OnEnable       whenever it becomes enabled on an active object
///     OnFirstFrame   once, before its first OnFrame
///     OnFrame, OnLateFrame
///     OnDisable      whenever it stops being enabled on an active object, destruction included
///     OnDestroy      once, at the end of the frame of its destruction, if it was created
///
/// When a whole tree comes to life, every OnCreate runs (parents first) before any OnEnable. An error in a callback is
/// logged and the game goes on. The callbacks are private here because there is nothing in them to call.
class Component : public Tracked {
 public:
  Component() = default;
  Component(const Component&) = delete;

  Object& GetObject() const { return *_object; }
  const ClassInfo& Class() const { return *_class; }
  Vec3 Position() const { return _object->Position(); }

  /// Its own switch; `IsActiveAndEnabled` also asks its object.
  bool IsEnabled() const { return _enabled; }
  bool IsActiveAndEnabled() const { return _enabled && _object->IsActive(); }
  void SetEnabled(bool enabled);
  /// Removes this component alone, at the end of the frame.
  void DestroyComponent();

  template <class T>
  Ref<T> GetComponent() const {
    return _object->GetComponent<T>();
  }
  template <class T>
  Ref<T> GetComponentInParent() const {
    return _object->GetComponentInParent<T>();
  }
  template <class T>
  Ref<T> GetComponentInChildren(Search search = Search::ActiveOnly) const {
    return _object->GetComponentInChildren<T>(search);
  }

  /// Runs the routine's first step at once. It survives disabling the component, and ends when the object is
  /// deactivated or destroyed; on an inactive object it does not start.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();
  /// Calls `action` after that long, even if the object is inactive by then, unless the component is destroyed.
  RoutineHandle CallAfter(float seconds, std::function<void()> action, Clock clock = Clock::Game);
  void CancelDelayedCalls();

  /// Its schema's fields and handlers by name; these throw when there is none.
  Value GetField(std::string_view name) const;
  void SetField(std::string_view name, const Value& value);
  Value CallHandler(std::string_view name, std::span<const Value> arguments = {});

 private:
  friend class Object;
  friend class ObjectBuilder;
  friend class World;

  virtual void OnLoaded() {}
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnFirstFrame() {}
  // Reaching one of these two shows that it is not overridden, so it is not called again.
  virtual void OnFrame() { _frame.wanted = false; }
  virtual void OnLateFrame() { _lateFrame.wanted = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// Its own object was given another parent.
  virtual void OnParentChanged(Keep) {}
  /// `SetField` wrote one of its fields, as animation and data binding do.
  virtual void OnFieldChanged() {}
  /// The application went to the background (true) or came back; sent to created components of active objects.
  virtual void OnPause(bool) {}
  virtual void OnQuit() {}

  struct Subscription {
    bool wanted = true;
    bool listed = false;
  };

  Object* _object = nullptr;
  const ClassInfo* _class = nullptr;
  Subscription _frame, _lateFrame;
  bool _enabled = true;
  bool _created = false;
  bool _running = false;  // between OnEnable and OnDisable
  bool _started = false;
  bool _dying = false;
  bool _usedRoutines = false;
};

void LogFault(const Component& component, const char* what, const std::exception& error);

/// Runs `action`; an error in it is logged with the component's place in the scene, and gives false.
template <class Action>
bool Guarded(const Component& component, const char* what, Action&& action) {
  try {
    action();
    return true;
  } catch (const std::exception& error) {
    LogFault(component, what, error);
    return false;
  }
}

}  // namespace engine
