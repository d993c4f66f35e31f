#pragma once

#include "tools/pools/object_pool.h"
#include "tools/singletons/quill_singleton.h"
#include "tools/ui/canvas_follow_world_object.h"

// Pooled canvas items that hang over something on the battlefield.
namespace game {

/// Calls `onGone` when the object's health, if it has any, reports it dead, destroyed or hidden.
void WatchForDeath(const Object& watched, const Component& listener, const std::function<void()>& onGone);
/// Removes all of the listener's subscriptions to that health.
void StopWatching(const Object& watched, const Component& listener);

/// An item that follows a `TToBind` on screen, and goes back to its pool when that dies, is destroyed or is hidden.
template <class TType, class TToBind>
class BindableFollowWorldObjectUiItem : public tools::PoolableQuillBehaviour<TType> {
 public:
  void Bind(TToBind& toBind, Vec2 offset) {
    _originalOffset = offset;
    BoundObject = toBind;
    Follower().Follow(toBind.GetObject(), {offset, 0});
    WatchForDeath(toBind.GetObject(), *this, [this] { this->Recycle(); });
    BindInternal(toBind);
  }

  void OnZoomFactorChanged(float f) {
    this->GetObject().SetLocalScale(f);
    Follower().ScreenBoundsOffset = {_originalOffset * f, 0};
  }

  /// Empty while it is idle.
  Ref<TToBind> BoundObject;

 protected:
  virtual void BindInternal(TToBind& toBind) = 0;
  virtual void ResetObjectInternal() = 0;

  tools::CanvasFollowWorldObject& Follower() const {
    return *this->template GetComponent<tools::CanvasFollowWorldObject>();
  }

 private:
  void ResetObject() override {
    ResetObjectInternal();
    Follower().StopFollow();
    if (BoundObject) StopWatching(BoundObject->GetObject(), *this);
    BoundObject = nullptr;
  }

  Vec2 _originalOffset{0};
};

/// Hands out such items from a pool.
template <class TType, class TItem, class TToBind>
class BindableFollowWorldObjectUiFactory : public tools::QuillSingleton<TType> {
 public:
  static void Describe(Schema<BindableFollowWorldObjectUiFactory>& schema) {
    schema.Field("_uiItemPrefab", &BindableFollowWorldObjectUiFactory::_uiItemPrefab)
        .Field("_container", &BindableFollowWorldObjectUiFactory::_container);
  }

  /// Without an item to be had, the object goes without.
  void Bind(TToBind& toBind, Vec2 offset) {
    const Ref<TItem> item = _objectPool->Get();
    if (!item) return;
    item->GetObject().SetParent(_container, engine::Keep::LocalPlacement);
    // Off the screen, so that it stays clear until it has been placed.
    item->GetObject().SetPosition(Vec3(kFarAway));
    item->Bind(toBind, offset);
  }

 private:
  static constexpr float kFarAway = -10000;

  void InternalInit() override {
    AskForPool();
    // A pool made while the previous scene was still being unloaded has gone with it by then.
    this->CallAfter(
        1, [this] { AskForPool(); }, engine::Clock::Real);
  }
  void AskForPool() { _objectPool = tools::ObjectPool<TItem>::GetOrCreatePool(_uiItemPrefab, 0, 0, true, this); }

  Ref<TItem> _uiItemPrefab;
  Ref<Object> _container;
  std::shared_ptr<tools::ObjectPool<TItem>> _objectPool;
};

}  // namespace game
