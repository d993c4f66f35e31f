#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref.h"

namespace engine {

/// Calls its listeners in the order they subscribed. A listener ends with its owner, and while the event is being
/// raised it may subscribe, unsubscribe or destroy things freely: newcomers wait for the next raise.
template <class... Args>
class Event {
 public:
  Event() = default;
  // A copy of something starts without the listeners of its source.
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  /// With a null owner the listener lasts as long as the running engine.
  void Subscribe(const Tracked* owner, std::function<void(Args...)> call) {
    RemoveIf([](const Listener& listener) { return !listener.owner.Alive(); });
    const Lifetime lifetime = owner ? owner->GetLifetime() : Lifetime::OfThisRun();
    _listeners.push_back(std::make_shared<Listener>(Listener{lifetime, std::move(call)}));
  }

  /// Subscribes a method that takes the event's arguments, or none.
  template <class Owner, class Method>
  requires std::is_member_function_pointer_v<Method>
  void Subscribe(Owner* owner, Method method) {
    Subscribe(owner, [owner, method]([[maybe_unused]] Args... args) {
      if constexpr (std::is_invocable_v<Method, Owner*, Args...>) {
        (owner->*method)(args...);
      } else {
        (owner->*method)();
      }
    });
  }

  /// Removes every listener of that owner.
  void Unsubscribe(const Tracked* owner) {
    const Lifetime lifetime = owner ? owner->GetLifetime() : Lifetime::OfThisRun();
    RemoveIf([lifetime](const Listener& listener) { return listener.owner == lifetime; });
  }

  void Clear() {
    RemoveIf([](const Listener&) { return true; });
  }

  bool HasListeners() const {
    for (const auto& listener : _listeners) {
      if (listener->owner.Alive()) return true;
    }
    return false;
  }

  /// A listener that throws ends the raise, and the error reaches the caller.
  void Raise(Args... args) const {
    for (const auto& listener : Listeners(_listeners)) {
      if (listener->owner.Alive()) listener->call(args...);
    }
  }

  /// A listener that throws is logged, and the others still run.
  void RaiseGuarded(Args... args) const {
    for (const auto& listener : Listeners(_listeners)) {
      try {
        if (listener->owner.Alive()) listener->call(args...);
      } catch (const std::exception& error) {
        LogError("an event listener failed: {}", error.what());
      }
    }
  }

 private:
  struct Listener {
    Lifetime owner;
    std::function<void(Args...)> call;
  };
  using Listeners = std::vector<std::shared_ptr<Listener>>;

  template <class Predicate>
  void RemoveIf(Predicate leaves) {
    std::erase_if(_listeners, [&](const auto& listener) {
      if (!leaves(*listener)) return false;
      listener->owner = {};  // a raise in progress may still hold it
      return true;
    });
  }

  Listeners _listeners;
};

}  // namespace engine
