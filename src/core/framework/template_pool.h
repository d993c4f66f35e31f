#pragma once

#include <deque>

#include "engine/scene/component.h"

namespace game::Quorin {

class RecycleAbleCreaterPool;

/// Lets a pooled copy find its way back.
class RecycleItem : public engine::Component {
 public:
  /// A copy without a pool is destroyed instead; one that is already back stays as it is.
  void Recycle();
  void setOwer(engine::Ref<RecycleAbleCreaterPool> pool) { _mm_ower = pool; }

 private:
  friend class RecycleAbleCreaterPool;

  engine::Ref<RecycleAbleCreaterPool> _mm_ower;
  bool _isFree = false;
};

/// Reuses the copies of one template, oldest first. Unlike `tools::ObjectPool` it asks nothing of their components.
class RecycleAbleCreaterPool : public engine::Component {
 public:
  void init(engine::Ref<engine::Object> source);

  /// A copy under `parent`, or under the pool. A reused one is activated unless it is tagged "FX".
  engine::Object& GetOrCreate(engine::Ref<engine::Object> parent = {});
  template <class T>
  engine::Ref<T> GetOrCreateTemp(engine::Ref<engine::Object> parent = {}) {
    return GetOrCreate(parent).GetComponent<T>();
  }
  void recycle(RecycleItem& item);
  /// Forgets the free copies that were destroyed.
  void nullCheck();

  engine::Ref<engine::Object> Template() const { return _template; }

 private:
  engine::Ref<engine::Object> _template;
  std::deque<engine::Ref<RecycleItem>> _unUseditems;
};

namespace PoolCreater {

/// The one pool of that template, which lasts as long as the scene.
RecycleAbleCreaterPool& GetOrCreatePool(engine::Ref<engine::Object> source);

}  // namespace PoolCreater
}  // namespace game::Quorin
