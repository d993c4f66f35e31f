#pragma once

#include "core/framework/sync_handler.h"
#include "engine/scene/scenes.h"

namespace game {

/// A component that starts up in two phases, and that other threads can hand calls to.
///
/// Both phases normally run at its creation. While a `waitingInitializingManager` is set, the second waits for that
/// manager's. A subclass that overrides one of the engine's callbacks below calls this class's too.
class QuillBehaviourSync : public engine::Component {
 public:
  QuillBehaviourSync();

  /// Runs the first phase if it has not run.
  virtual bool Initialize();
  virtual void ProcessPreInitialize();
  virtual void ProcessInitialize();

  int base_Index() const { return _baseIndex; }
  /// -1 before the first phase, 0 after it, then the number of calls of `ProcessInitialize`.
  int countMethodInitializeCalled() const { return _countMethodInitializeCalled; }
  SyncHandlerManager& SyncHandlers() { return _syncHandlerManager; }

  template <class T>
  static engine::Ref<T> FindObjectInActiveT() {
    return engine::FindComponent<T>();
  }
  template <class T>
  static std::vector<engine::Ref<T>> FindAllObjectsT() {
    return engine::FindComponents<T>();
  }
  static engine::Ref<engine::Component> FindObjectInActive(const engine::ClassInfo& type);
  static std::vector<engine::Ref<engine::Component>> FindAllObjects(const engine::ClassInfo& type);

  // The queue of components that wait for the manager. Main thread only.
  static engine::Ref<QuillBehaviourSync> waitingInitializingFindByIndex(int index);
  static bool waitingInitializingAddToQueue(engine::Ref<QuillBehaviourSync> behaviour);
  static bool waitingInitializingRemove(engine::Ref<QuillBehaviourSync> behaviour);
  /// The lowest waiting level, the earliest among equals; a level of 9999 or more is never taken.
  static engine::Ref<QuillBehaviourSync> waitingInitializingGetAndRemoved();
  bool ProcessWaitingInitializingListCalling() const;

  static inline engine::Ref<QuillBehaviourSync> waitingInitializingManager;
  int waiting_Level = 0;

 protected:
  /// The two phases. A result of false tells a subclass to skip its own part.
  virtual bool OnPreInitialize() { return true; }
  virtual bool OnInitialize() { return true; }

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override { _syncHandlerManager.onUpdate(); }

 private:
  bool IsInitialized() const { return _countMethodInitializeCalled > 0; }
  bool MustWait() const;
  engine::Routine InitializeWhenAllowed();

  int _baseIndex;
  int _countMethodInitializeCalled = -1;
  SyncHandlerManager _syncHandlerManager;
};

}  // namespace game
