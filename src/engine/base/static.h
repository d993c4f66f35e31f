#pragma once

#include <functional>
#include <memory>

namespace engine {

/// The part of `Static` that lets the engine find and reset every one of them.
class StaticBase {
 public:
  /// Puts every `Static` back to its first value. An engine does this when it starts and when it ends.
  static void ResetAll();

  StaticBase(const StaticBase&) = delete;
  StaticBase& operator=(const StaticBase&) = delete;

 protected:
  StaticBase();
  virtual ~StaticBase();

 private:
  virtual void Reset() = 0;
};

/// A global variable that lasts for one run of the game, so that tests can start the game many times in one process.
///
///     static inline engine::Static<int> pauseCount{0};   // read it as an int, write `pauseCount = 2` or
///     `++*pauseCount`
template <class T>
class Static final : StaticBase {
 public:
  Static() = default;
  explicit Static(T first) : _value(first), _restore([first](T& value) { value = first; }) {}

  T& operator*() { return _value; }
  T* operator->() { return &_value; }
  operator T&() { return _value; }
  Static& operator=(T value) {
    _value = std::move(value);
    return *this;
  }

 private:
  void Reset() override {
    if (_restore) return _restore(_value);
    std::destroy_at(&_value);
    std::construct_at(&_value);
  }

  T _value{};
  std::function<void(T&)> _restore;
};

}  // namespace engine
