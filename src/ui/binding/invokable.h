#pragma once

#include <mutex>

#include "ui/binding/bound_value.h"

namespace game::TessaMVVM {

/// A typed action that is called with untyped values.
class BaseInvokableCall {
 public:
  virtual ~BaseInvokableCall() = default;
  virtual void Invoke(const BoundValue::List& args) = 0;

  template <class T>
  static void ThrowOnInvalidArg(const BoundValue& value) {
    if (value.IsNothing() || value.Is<T>()) return;
    throw engine::Error("Passed argument 'args[0]' is of the wrong type. Type:{0} Expected:{1}", value.KindName(),
                        BoundValue(T()).KindName());
  }
};

/// Actions may be added and removed from any thread. A value that is nothing arrives as its type's default.
template <class... Args>
class InvokableCall : public BaseInvokableCall {
 public:
  using Action = std::function<void(Args...)>;

  template <class Target>
  InvokableCall(Ref<Target> target, void (Target::*function)(Args...)) {
    if (!target) throw std::invalid_argument("target");
    if (!function) throw std::invalid_argument("function");
    Add([target, function](Args... args) { ((*target).*function)(args...); });
  }

  /// Gives the number that `Remove` takes.
  int Add(Action action) {
    const std::lock_guard lock(_mutex);
    Delegate.emplace(_added, std::move(action));
    return _added++;
  }
  void Remove(int number) {
    const std::lock_guard lock(_mutex);
    Delegate.erase(number);
  }

  void Invoke(const BoundValue::List& args) override {
    if (args.size() != sizeof...(Args)) {
      throw engine::Error("Passed argument 'args' is invalid size. Expected size is {}", sizeof...(Args));
    }
    const auto typed = [&]<size_t... I>(std::index_sequence<I...>) {
      return std::tuple<Args...>{Take<Args>(args[I])...};
    }
    (std::index_sequence_for<Args...>());
    for (const auto& [number, action] : Snapshot()) std::apply(action, typed);
  }

 private:
  template <class T>
  static T Take(const BoundValue& value) {
    ThrowOnInvalidArg<T>(value);
    return value.As<T>().value_or(T());
  }
  std::map<int, Action> Snapshot() {
    const std::lock_guard lock(_mutex);
    return Delegate;
  }

  std::mutex _mutex;
  std::map<int, Action> Delegate;
  int _added = 0;
};

/// Something that gives a value when asked.
class BaseInvokableGetter {
 public:
  virtual ~BaseInvokableGetter() = default;
  virtual BoundValue Invoke() = 0;

  /// For a handler of the target's schema that takes no arguments.
  static std::shared_ptr<BaseInvokableGetter> GetRuntimeCall(Ref<Component> target, std::string method);
};

template <class T>
class InvokableGetter : public BaseInvokableGetter {
 public:
  using GetterAction = std::function<T()>;

  explicit InvokableGetter(GetterAction getter) : Delegate(std::move(getter)) {}
  BoundValue Invoke() override { return Delegate(); }

 private:
  GetterAction Delegate;
};

}  // namespace game::TessaMVVM
