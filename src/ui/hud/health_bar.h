#pragma once

#include "battle/enemies/damageable.h"
#include "core/economy/experience.h"
#include "ui/hud/follow_items.h"

namespace engine {
class Image;
}

namespace game {

/// An enemy's life. It shows only while that is not full, and is wider for a tougher enemy.
class HealthBar : public BindableFollowWorldObjectUiItem<HealthBar, Damageable> {
 public:
  static void Describe(Schema<HealthBar>& schema);

  void Init(Damageable& health);
  void SetLifeRatio(Damageable& health);
  void RefreshHealthBarDisplay(Damageable& health, float /*amount*/) { SetLifeRatio(health); }
  void OnHardSet(Damageable& health) { Init(health); }

 private:
  void BindInternal(Damageable& health) override;
  void ResetObjectInternal() override;

  Ref<engine::Image> _fillImage;
  float _minBarWidth = 15;
  float _maxBarWidth = 150;
  float _healthPerWidthUnit = 5;
};

class HealthBarFactory : public BindableFollowWorldObjectUiFactory<HealthBarFactory, HealthBar, Damageable> {};

/// A pulsing badge over something that can level up, until it does.
class LevelupReady : public BindableFollowWorldObjectUiItem<LevelupReady, XpEntity> {
 public:
  static void Describe(Schema<LevelupReady>& schema);

  void OnLeveledUp() { Recycle(); }
  void OnDestroyed() { Recycle(); }

 private:
  void BindInternal(XpEntity& entity) override;
  void ResetObjectInternal() override;
  Routine Animate();

  Ref<Object> _toScale;
  float _scaleAmount = 0.2f;
  float _tweenDuration = 0.5f;
};

class LevelupReadyFactory : public BindableFollowWorldObjectUiFactory<LevelupReadyFactory, LevelupReady, XpEntity> {};

}  // namespace game
