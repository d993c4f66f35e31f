#pragma once

#include <memory>
#include <set>
#include <vector>

#include "engine/assets/templates.h"
#include "engine/base/event.h"
#include "engine/base/static.h"
#include "engine/physics/physics.h"

namespace tools {

template <class T>
class ObjectPool;

/// Something that can be handed back to where it came from.
class IPoolableObject {
 public:
  virtual ~IPoolableObject() = default;
  virtual void Recycle() = 0;
};

/// Any pooled component, whatever its pool holds.
class BasePoolableQuillbehaviour : public engine::Component, public IPoolableObject {};

/// Base of the component `T` of an `ObjectPool<T>`.
template <class T>
class PoolableQuillBehaviour : public BasePoolableQuillbehaviour {
 public:
  /// Puts the copy to rest in its pool; one without a pool is destroyed.
  void Recycle() override {
    if (!_ownerPool) {
      engine::LogWarning("No owner pool found, destroying instead");
      return GetObject().Destroy();
    }
    if (_isIdle) return;
    StopAllRoutines();
    CancelDelayedCalls();
    if (const auto body = GetComponent<engine::Rigidbody>()) body->velocity = body->angularVelocity = engine::Vec3(0);
    GetObject().SetActive(false);
    ResetObject();
    _ownerPool->Recycle(static_cast<T&>(*this));
  }

  void Created(std::shared_ptr<ObjectPool<T>> pool) { _ownerPool = std::move(pool); }
  const std::shared_ptr<ObjectPool<T>>& OwnerPool() const { return _ownerPool; }

 protected:
  /// Restores the look and state that a new copy has.
  virtual void ResetObject() = 0;

 private:
  friend class ObjectPool<T>;

  std::shared_ptr<ObjectPool<T>> _ownerPool;
  bool _isIdle = false;
};

/// Pools an object that has no state to reset.
class SimplePoolableObject : public PoolableQuillBehaviour<SimplePoolableObject> {
  void ResetObject() override {}
};

/// Tells a pool that its container is gone.
class ObjectPoolBehaviour : public engine::Component {
 public:
  engine::Event<> Destroyed;

 private:
  void OnDestroy() override { Destroyed.Raise(); }
};

/// Inactive copies of one template, kept under a container object for reuse. A pool ends with its scene.
template <class T>
class ObjectPool : public std::enable_shared_from_this<ObjectPool<T>> {
 public:
  using Handle = std::shared_ptr<ObjectPool>;

  /// The template's pool; an existing one only gains the owner. `maxCount` is checked but limits nothing.
  static Handle GetOrCreatePool(engine::Ref<T> source, int startingCount = 0, int maxCount = 0,
                                bool isUiElement = false, const void* owner = nullptr) {
    const auto found = std::ranges::find_if(Pools(), [&](const Handle& pool) { return pool->_template == source; });
    const Handle pool = found != Pools().end() ? *found : Create(source, startingCount, maxCount, isUiElement);
    if (pool && owner) pool->_owners.insert(owner);
    return pool;
  }

  /// An active copy, still under the container for the caller to place; empty once the pool is cleaned.
  engine::Ref<T> Get() {
    if (_isCleaned) return {};
    if (_instances.empty()) AddIdleCopy();
    const engine::Ref<T> copy = _instances.back();
    _instances.pop_back();
    if (!copy) {
      engine::LogError("Tried to Get instace for pooled object, but it doesn't exist, container name: {0}",
                       _container->Name());
      return {};
    }
    ++_usedInstanceCount;
    IsIdle(*copy) = false;
    copy->GetObject().SetActive(true);
    return copy;
  }

  void Recycle(T& toRecycle) {
    if (_isCleaned || std::exchange(IsIdle(toRecycle), true)) return;
    toRecycle.GetObject().SetParent(_container,
                                    _isUiElement ? engine::Keep::WorldPlacement : engine::Keep::LocalPlacement);
    --_usedInstanceCount;
    _instances.push_back(toRecycle);
  }

  /// The last owner to leave cleans the pool.
  void RemoveOwner(const void* owner) {
    _owners.erase(owner);
    if (_owners.empty()) Clean();
  }

  /// Destroys the container with every copy under it.
  void Clean() {
    if (std::exchange(_isCleaned, true)) return;
    _instances.clear();
    if (_container) _container->Destroy();
  }

  int UsedInstanceCount() const { return _usedInstanceCount; }
  engine::Ref<engine::Object> Container() const { return _container; }

 private:
  static std::vector<Handle>& Pools() {
    static engine::Static<std::vector<Handle>> pools;
    return *pools;
  }
  static bool& IsIdle(PoolableQuillBehaviour<T>& copy) { return copy._isIdle; }

  static Handle Create(engine::Ref<T> source, int startingCount, int maxCount, bool isUiElement) {
    if (maxCount < 0 || (maxCount != 0 && maxCount < startingCount)) {
      engine::LogError("Invalid pool parameters.");
      return nullptr;
    }
    const Handle pool = std::make_shared<ObjectPool>();
    pool->_template = source;
    pool->_isUiElement = isUiElement;
    engine::Object& container = engine::Object::Create(source->GetObject().Name() + " object pool");
    pool->_container = container;
    container.AddComponent<ObjectPoolBehaviour>().Destroyed.Subscribe(&container, [pool] {
      pool->Clean();
      std::erase(Pools(), pool);
    });
    Pools().push_back(pool);
    for (int i = 0; i < startingCount; ++i) pool->AddIdleCopy();
    return pool;
  }

  void AddIdleCopy() {
    T& copy = engine::Instantiate(*_template, _container);
    copy.Created(this->shared_from_this());
    copy.GetObject().SetActive(false);
    IsIdle(copy) = true;
    _instances.push_back(copy);
  }

  engine::Ref<T> _template;
  engine::Ref<engine::Object> _container;
  std::vector<engine::Ref<T>> _instances;
  std::set<const void*> _owners;
  int _usedInstanceCount = 0;
  bool _isUiElement = false;
  bool _isCleaned = false;
};

}  // namespace tools
