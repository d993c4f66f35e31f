#pragma once

#include <map>
#include <memory>

#include "engine/base/log.h"
#include "tools/format/key_text.h"

namespace tools {

template <class TAgent, class TBehavior>
class StateMachine;

/// One way for an agent to behave.
template <class TAgent, class TBehavior>
class State {
 public:
  virtual ~State() = default;

  virtual void Update() {}
  virtual void Enter() {}
  virtual void Exit() {}

  TAgent& Agent() const { return Owner->Agent; }

  StateMachine<TAgent, TBehavior>* Owner = nullptr;
};

/// Drives an agent through states that are known by a key, with a global state that may run beside the current one.
template <class TAgent, class TBehavior>
class StateMachine {
 public:
  using StateHandle = std::shared_ptr<State<TAgent, TBehavior>>;

  explicit StateMachine(TAgent& agent) : Agent(agent) {}
  StateMachine(const StateMachine&) = delete;

  void RegisterState(const TBehavior& behavior, StateHandle state) {
    if (!_stateMapping.try_emplace(behavior, state).second) {
      throw engine::Error("Behavior '{0}' already mapped.", KeyText(behavior));
    }
    state->Owner = this;
  }

  /// The state that is left already sees the new key.
  void SetCurrentState(const TBehavior& behavior) {
    if (_currentState && behavior == _currentStateType) return;
    const StateHandle state = FindStateByBehavior(behavior);
    if (!state) throw engine::Error("Couldn't find state '{0}'.", KeyText(behavior));
    _currentStateType = behavior;
    Change(_currentState, state);
  }

  /// Null leaves the global state as it is.
  void SetGlobalState(StateHandle newState) {
    if (!newState) return;
    newState->Owner = this;
    Change(_globalState, newState);
  }

  void Update() {
    // Held by copy, since a state may replace itself.
    if (const StateHandle state = _globalState) state->Update();
    if (const StateHandle state = _currentState) state->Update();
  }

  StateHandle FindStateByBehavior(const TBehavior& behavior) const {
    const auto found = _stateMapping.find(behavior);
    return found == _stateMapping.end() ? nullptr : found->second;
  }

  const TBehavior& CurrentStateType() const { return _currentStateType; }

  TAgent& Agent;

 private:
  static void Change(StateHandle& slot, const StateHandle& newState) {
    if (slot) slot->Exit();
    slot = newState;
    newState->Enter();
  }

  TBehavior _currentStateType{};
  StateHandle _globalState;
  StateHandle _currentState;
  std::map<TBehavior, StateHandle> _stateMapping;
};

}  // namespace tools
