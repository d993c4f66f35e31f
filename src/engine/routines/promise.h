#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/event.h"

namespace engine {

/// Raised with the error when a chain of promises that was closed with `Done` fails.
inline Event<const std::string&> UnhandledRejection;

/// The message of a caught error.
inline std::string ErrorMessage(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& caught) {
    return caught.what();
  }
}

/// A result that comes later. Copies share it; the first `Resolve` or `Reject` settles it and runs the continuations
/// at once, in the order they were added. Main thread only.
template <class T = std::monostate>
class Promise {
 public:
  static Promise Resolved(T value = {}) {
    Promise promise;
    promise.Resolve(std::move(value));
    return promise;
  }

  bool IsPending() const { return !IsResolved() && !IsRejected(); }
  bool IsResolved() const { return _state->value.has_value(); }
  bool IsRejected() const { return _state->error != nullptr; }
  /// The value it resolved with; throws what it was rejected with, or an `Error` while it is pending.
  const T& Result() const {
    if (IsRejected()) std::rethrow_exception(_state->error);
    if (IsPending()) throw Error("the promise is still pending");
    return *_state->value;
  }

  void Resolve(T value = {}) const {
    if (!IsPending()) return;
    _state->value.emplace(std::move(value));
    Continue();
  }
  void Reject(std::exception_ptr error) const {
    if (!IsPending()) return;
    _state->error = std::move(error);
    Continue();
  }
  void Reject(const Error& error) const { Reject(std::make_exception_ptr(error)); }

  /// Runs `action`, with the value or without, on success. The result settles after it, failing if either failed.
  template <class Action>
  Promise Then(Action action) const {
    return Chain([action](const State& settled) mutable {
      if (settled.error) std::rethrow_exception(settled.error);
      if constexpr (std::is_invocable_v<Action&>) {
        action();
      } else {
        action(*settled.value);
      }
      return *settled.value;
    });
  }

  /// Runs `handler` with the error's message on failure. The result then resolves with a default value.
  Promise Catch(std::function<void(const std::string&)> handler) const {
    return Chain([handler](const State& settled) {
      if (!settled.error) return *settled.value;
      handler(ErrorMessage(settled.error));
      return T{};
    });
  }

  /// Ends a chain: a failure that reaches this point raises `UnhandledRejection`.
  void Done() const {
    Catch([](const std::string& error) { UnhandledRejection.RaiseGuarded(error); });
  }

 private:
  struct State {
    std::optional<T> value;
    std::exception_ptr error;
    std::vector<std::function<void(const State&)>> continuations;
  };

  template <class Step>
  Promise Chain(Step step) const {
    Promise next;
    _state->continuations.push_back([step, next](const State& settled) mutable {
      try {
        next.Resolve(step(settled));
      } catch (const std::exception&) {
        next.Reject(std::current_exception());
      }
    });
    if (!IsPending()) Continue();
    return next;
  }

  void Continue() const {
    const std::shared_ptr<State> state = _state;  // a continuation may drop the last other copy
    for (auto& continuation : std::exchange(state->continuations, {})) continuation(*state);
  }

  std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace engine
