/*
 * Drives two pooled items that hang over battlefield objects: a life bar and a pulsing badge. The
 * base class calls `BindInternal` once `BoundObject` is set, and `ResetObjectInternal` before it
 * is cleared, so each subscription made in the first can be undone in the second.
 */
#include "ui/hud/health_bar.h"

#include "battle/enemies/merge_enemy.h"
#include "battle/mesh_list.h"
#include "engine/canvas/image.h"
#include "engine/render/camera.h"

namespace game {

void HealthBar::Describe(Schema<HealthBar>& schema) {
  schema.Field("_fillImage", &HealthBar::_fillImage)
      .Field("_minBarWidth", &HealthBar::_minBarWidth)
      .Field("_maxBarWidth", &HealthBar::_maxBarWidth)
      .Field("_healthPerWidthUnit", &HealthBar::_healthPerWidthUnit);
}

void HealthBar::Init(Damageable& health) {
  SetLifeRatio(health);
  Follower().SetCamera(MeshList::Instance->uiCamera);
  const Ref<MergeEnemy> enemy = health.GetComponent<MergeEnemy>();
  GetObject().SetLocalScale(enemy ? enemy->_healthBarScale : 1);
  // With the default fields, 200 life gives a width of 40, while 20 life is raised from 4 to 15
  // and 1000 life is cut from 200 to 150.
  const float width = std::clamp(health.StartingLife() / _healthPerWidthUnit, _minBarWidth, _maxBarWidth);
  engine::RectTransform::Of(GetObject()).SetWidth(width);
}

// Runs on every damage or heal event, so a bar hidden at full life returns with the first loss and
// goes again once the ratio is exactly 1.
void HealthBar::SetLifeRatio(Damageable& health) {
  _fillImage->SetFillAmount(health.LifeRatio());
  GetObject().SetActive(health.LifeRatio() != 1);
}

void HealthBar::BindInternal(Damageable& health) {
  Init(health);
  health.Damaged.Subscribe(this, &HealthBar::RefreshHealthBarDisplay);
  health.Healed.Subscribe(this, &HealthBar::RefreshHealthBarDisplay);
  // A hard set goes through `Init` again, because the width depends on the starting life and not
  // only on the ratio.
  health.HardSet.Subscribe(this, &HealthBar::OnHardSet);
}

void HealthBar::ResetObjectInternal() {
  _fillImage->SetFillAmount(0);
  // Nothing is bound, so there is nothing to unsubscribe from.
  if (!BoundObject) return;
  BoundObject->Damaged.Unsubscribe(this);
  BoundObject->Healed.Unsubscribe(this);
  BoundObject->HardSet.Unsubscribe(this);
}

void LevelupReady::Describe(Schema<LevelupReady>& schema) {
  schema.Field("_toScale", &LevelupReady::_toScale)
      .Field("_scaleAmount", &LevelupReady::_scaleAmount)
      .Field("_tweenDuration", &LevelupReady::_tweenDuration);
}

void LevelupReady::BindInternal(XpEntity& entity) {
  Follower().SetCamera(MeshList::Instance->uiCamera);
  StartRoutine(Animate());
  entity.LeveledUp.Subscribe(this, &LevelupReady::OnLeveledUp);
  entity.Destroyed.Subscribe(this, &LevelupReady::OnDestroyed);
}

void LevelupReady::ResetObjectInternal() {
  if (!BoundObject) return;
  BoundObject->LeveledUp.Unsubscribe(this);
  BoundObject->Destroyed.Unsubscribe(this);
}

Routine LevelupReady::Animate() {
  for (const double start = Time::Now();;) {
    // With the default fields the scale is 1 at the start, 1.1 after 0.25 seconds, 1.2 after 0.5
    // and back to 1 after a full second.
    _toScale->SetLocalScale(1 + _scaleAmount * engine::PingPong(float(Time::Now() - start) / _tweenDuration, 1));
    co_await engine::NextFrame();
  }
}

}  // namespace game
