#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

/// Says whether one particular `Tracked` thing still exists. The default is one that never did.
class Lifetime {
 public:
  bool Alive() const { return _generations[_slot] == _generation; }
  bool operator==(const Lifetime&) const = default;

  /// Lasts until the running engine ends.
  static Lifetime OfThisRun();

 private:
  friend class Tracked;

  // Slots are reused; a slot's generation moves on when its holder dies, which outdates every copy at once.
  static const uint32_t* _generations;
  uint32_t _slot = 0;
  uint32_t _generation = 0;
};

/// Base of everything that a `Ref` can point to or that can own a listener. Main thread only.
class Tracked {
 public:
  Tracked();
  Tracked(const Tracked&) : Tracked() {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked();

  Lifetime GetLifetime() const { return _lifetime; }

 private:
  Lifetime _lifetime;
};

[[noreturn]] void ThrowEmptyRef(const std::type_info& pointerType);

/// A weak handle: it reads as empty once its target is gone, and using an empty one throws an `Error`.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(U* target)
      : _target(target), _lifetime(target ? target->GetLifetime() : Lifetime()) {}
  template <class U>
  requires std::convertible_to<U*, T*> && requires(U& target) { target.GetLifetime(); }
  Ref(U& target) : Ref(&target) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
      : _target(other.Get()), _lifetime(other.GetLifetime()) {}
  /// For an interface that `holder` implements.
  Ref(T* target, Lifetime holder) : _target(target), _lifetime(target ? holder : Lifetime()) {}

  /// The target, or null.
  T* Get() const { return _lifetime.Alive() ? _target : nullptr; }
  explicit operator bool() const { return _lifetime.Alive(); }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    if (!_lifetime.Alive()) ThrowEmptyRef(typeid(T*));
    return _target;
  }

  /// The same target as a `U`; empty when it is not one.
  template <class U>
  Ref<U> As() const {
    return {dynamic_cast<U*>(Get()), _lifetime};
  }
  Lifetime GetLifetime() const { return _lifetime; }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return Get() == other.Get();
  }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* _target = nullptr;
  Lifetime _lifetime;
};

}  // namespace engine
