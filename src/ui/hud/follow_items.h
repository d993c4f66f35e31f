#pragma once

#include "battle/enemies/damageable.h"
#include "tools/pools/object_pool.h"
#include "tools/singletons/quill_singleton.h"
#include "tools/ui/canvas_follow_world_object.h"

// Pooled canvas items that hang over something on the battlefield.
namespace game {

/// An item that follows a `TToBind` on screen, and goes back to its pool when that dies, is destroyed or is hidden.
template <class TType, class TToBind>
class BindableFollowWorldObjectUiItem : public tools::PoolableQuillBehaviour<TType> {
 public:
  void Bind(TToBind& toBind, Vec2 offset) {
    _originalOffset = offset;
    BoundObject = toBind;
    Follower().Follow(toBind.GetObject(), {offset, 0});
    if (const Ref<Damageable> health = toBind.template GetComponent<Damageable>()) {
      health->Died.Subscribe(this, &BindableFollowWorldObjectUiItem::OnDied);
      health->Destroyed.Subscribe(this, &BindableFollowWorldObjectUiItem::OnDied);
      health->Hidden.Subscribe(this, &BindableFollowWorldObjectUiItem::OnHidden);
    }
    BindInternal(toBind);
  }

  void OnDied() { this->Recycle(); }
  void OnHidden() { this->Recycle(); }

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
    if (const Ref<Damageable> health = BoundObject ? BoundObject->template GetComponent<Damageable>() : nullptr) {
      health->Died.Unsubscribe(this);
      health->Destroyed.Unsubscribe(this);
      health->Hidden.Unsubscribe(this);
    }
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
