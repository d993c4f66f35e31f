/*
 * Starts components in two phases and, while a manager is set, holds back the second phase of the
 * others until the manager's begins. OnCreate runs the first phase and starts a routine that polls
 * for the manager; waiting components also stand in a shared queue, which the manager empties by
 * level. Routine, first frame and manager may each reach ProcessInitialize, and its counter lets
 * only the first call do the work.
 */
#include "core/framework/quill_behaviour_sync.h"

#include "engine/base/static.h"

namespace game {
namespace {

using Behaviour = engine::Ref<QuillBehaviourSync>;

constexpr int kNeverTakenLevel = 9999;

engine::Static<int> lastBaseIndex;
engine::Static<std::vector<Behaviour>> waitingInitializingList;

std::vector<Behaviour>& Waiting() {
  // Drops destroyed components first, so the loops below can follow each entry without a test.
  std::erase_if(*waitingInitializingList, [](const Behaviour& behaviour) { return !behaviour; });
  return *waitingInitializingList;
}

}  // namespace

QuillBehaviourSync::QuillBehaviourSync() : _baseIndex(++*lastBaseIndex) {}

bool QuillBehaviourSync::Initialize() {
  if (_countMethodInitializeCalled < 0) ProcessPreInitialize();
  return true;
}

void QuillBehaviourSync::ProcessPreInitialize() {
  if (_countMethodInitializeCalled >= 0) return;
  // Set before the hook runs, so a nested call returns at once.
  _countMethodInitializeCalled = 0;
  OnPreInitialize();
}

void QuillBehaviourSync::ProcessInitialize() {
  // Does nothing before the first phase. Later calls are still counted, but only the first goes
  // on.
  if (_countMethodInitializeCalled < 0 || ++_countMethodInitializeCalled > 1) return;
  waitingInitializingRemove(this);
  // The counter already reads 1, which the drain requires; queued components thus initialize
  // before the manager's own OnInitialize.
  if (waitingInitializingManager == this) ProcessWaitingInitializingListCalling();
  OnInitialize();
}

void QuillBehaviourSync::OnCreate() {
  // Initialize may have run the first phase already; then no routine starts here and the second
  // phase is left to the first frame.
  if (_countMethodInitializeCalled >= 0) return;
  ProcessPreInitialize();
  StartRoutine(InitializeWhenAllowed());
}

void QuillBehaviourSync::OnFirstFrame() {
  if (MustWait()) {
    waitingInitializingAddToQueue(this);
  } else {
    ProcessInitialize();
  }
  _syncHandlerManager.onStart();
}

bool QuillBehaviourSync::MustWait() const {
  return waitingInitializingManager && waitingInitializingManager != this &&
         !waitingInitializingManager->IsInitialized();
}

engine::Routine QuillBehaviourSync::InitializeWhenAllowed() {
  while (!IsInitialized() && MustWait()) {
    waitingInitializingAddToQueue(this);
    co_await engine::NextFrame();
  }
  // The manager itself starts on its first frame, when the others have had time to queue.
  if (!IsInitialized() && waitingInitializingManager != this) ProcessInitialize();
}

engine::Ref<engine::Component> QuillBehaviourSync::FindObjectInActive(const engine::ClassInfo& type) {
  const auto all = FindAllObjects(type);
  return all.empty() ? nullptr : all.front();
}

std::vector<engine::Ref<engine::Component>> QuillBehaviourSync::FindAllObjects(const engine::ClassInfo& type) {
  if (!type.isInstance) return {};
  return engine::FindComponents(type.isInstance, engine::Search::ActiveOnly);
}

Behaviour QuillBehaviourSync::waitingInitializingFindByIndex(int index) {
  for (const Behaviour& behaviour : Waiting()) {
    if (behaviour->_baseIndex == index) return behaviour;
  }
  return {};
}

bool QuillBehaviourSync::waitingInitializingAddToQueue(Behaviour behaviour) {
  if (!behaviour || waitingInitializingFindByIndex(behaviour->_baseIndex)) return false;
  Waiting().push_back(behaviour);
  return true;
}

bool QuillBehaviourSync::waitingInitializingRemove(Behaviour behaviour) { return std::erase(Waiting(), behaviour) > 0; }

Behaviour QuillBehaviourSync::waitingInitializingGetAndRemoved() {
  Behaviour next;
  for (const Behaviour& behaviour : Waiting()) {
    // The strict comparison keeps the earliest of equals: levels 5, 2, 2 give the first 2.
    if (behaviour->waiting_Level < (next ? next->waiting_Level : kNeverTakenLevel)) next = behaviour;
  }
  waitingInitializingRemove(next);
  return next;
}

bool QuillBehaviourSync::ProcessWaitingInitializingListCalling() const {
  if (!IsInitialized()) return false;
  while (const Behaviour next = waitingInitializingGetAndRemoved()) next->ProcessInitialize();
  return true;
}

}  // namespace game
