/*
 * Moves simple projectiles to their end and runs the player's abilities behind a cooldown. A
 * projectile's flight is a routine that finishes by destroying its object. `Activate` passes a
 * position on to the concrete ability if the cooldown accepts it, and `AbilityButton` follows that
 * same cooldown through its two events. The button spends its frames refreshing while the ability
 * recharges and is disabled once it is ready.
 */
#include "battle/turrets/abilities.h"

#include "battle/turrets/projectiles.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scenes.h"
#include "tools/physics/physics_casts.h"
#include "tools/timing/cooldown.h"
#include "tools/tweens/fast_tween.h"

namespace game {

using tools::FastTween::Progress;

void Projectile::Fire(const Vec3& origin, const Vec3& target, float speed, bool sphericalMovement) {
  StartRoutine(Fly(origin, target, speed, sphericalMovement));
}

// Origin and target are taken by value because `place` refers to them after the routine has been
// suspended, when the caller's variables may be gone. The flight lasts distance over speed, so 30
// units at a speed of 10 take 3 seconds; `speed` must not be zero.
Routine Projectile::Fly(Vec3 origin, Vec3 target, float speed, bool sphericalMovement) {
  const Progress<float> place = [&](float t) {
    GetObject().SetPosition(sphericalMovement ? SphericalBlend(origin, target, t) : engine::Lerp(origin, target, t));
  };
  co_await tools::FastTween::Tween(0.0f, 1.0f, glm::distance(origin, target) / speed, false, place);
  Explode();
}

void Projectile::FireHoming(const Vec3& origin, Ref<Object> target, float speed) {
  // `Home` steers from wherever the object stands, so it has to be at the origin before the
  // routine starts.
  GetObject().SetPosition(origin);
  StartRoutine(Home(target, speed));
}

Routine Projectile::Home(Ref<Object> target, float speed) {
  constexpr float kCloseEnough = 0.5f;
  // The target is tested and its position read again each frame, so the projectile follows a
  // moving target. If the target is destroyed on the way, the loop ends and the projectile bursts
  // where it is.
  while (target && glm::distance(Position(), target->Position()) >= kCloseEnough) {
    GetObject().LookAt(target->Position());
    GetObject().SetPosition(engine::MoveTowards(Position(), target->Position(), speed * Time::Delta()));
    co_await engine::NextFrame();
  }
  Explode();
}

void MergeProjectileBase::ResetObject() {
  FiringTurret = nullptr;
  TargetEnemy = nullptr;
  TargetTransform = nullptr;
  SetEnabled(false);
}

void ActiveAbilityBase::Describe(Schema<ActiveAbilityBase>& schema) {
  schema.Field("_type", &ActiveAbilityBase::_type).Field("_buttonSprite", &ActiveAbilityBase::_buttonSprite);
}

tools::Cooldown& ActiveAbilityBase::GetCooldown() const { return *GetComponent<tools::Cooldown>(); }

void ActiveAbilityBase::Activate(const Vec3& position) {
  if (GetCooldown().TryActivate()) ActivateInternal(position);
}

void FireballActiveAbility::Describe(Schema<FireballActiveAbility>& schema) {
  using Self = FireballActiveAbility;
  schema.Base<ActiveAbilityBase>()
      .Field("_visualTransform", &Self::_visualTransform)
      .Field("_timeToImpact", &Self::_timeToImpact)
      .Field("_heightStartModifier", &Self::_heightStartModifier)
      .Field("_explosionFx", &Self::_explosionFx)
      .Field("_explosionRangeSizeMultiplier", &Self::_explosionRangeSizeMultiplier);
}

Routine FireballActiveAbility::Fall(Vec3 position) {
  const Progress<Vec3> place = [this](Vec3 now) { _visualTransform->SetPosition(now); };
  _visualTransform->SetActive(true);
  co_await tools::FastTween::Tween(position + engine::kUp * _heightStartModifier, position, _timeToImpact, false,
                                   place);
  _visualTransform->SetActive(false);

  _explosionFx->GetObject().SetPosition(position);
  // The effect grows with the cast's range: a range of 6 and a multiplier of 0.5 give a scale of
  // 3.
  _explosionFx->GetObject().SetLocalScale(GetComponent<tools::PhysicsCastData>()->ActualRange() *
                                          _explosionRangeSizeMultiplier);
  _explosionFx->Play();
}

void AbilityButton::Describe(Schema<AbilityButton>& schema) {
  schema.Field("_type", &AbilityButton::_type).Field("_button", &AbilityButton::_button);
  schema.Field("_backgroundImage", &AbilityButton::_backgroundImage);
  schema.Field("_foregroundImage", &AbilityButton::_foregroundImage).Handler("OnClicked", &AbilityButton::OnClicked);
}

void AbilityButton::OnCreate() {
  // The string has to match the handler name registered in `Describe`.
  _button->Bind(*this, "OnClicked");
  Bind(_type);
}

void AbilityButton::Bind(AbilityType type) {
  // The button may be bound again to another type, so it first leaves the old cooldown; otherwise
  // the former ability would go on switching this button on and off.
  if (Ability) {
    Ability->GetCooldown().Ready.Unsubscribe(this);
    Ability->GetCooldown().Activated.Unsubscribe(this);
  }
  const auto abilities = engine::FindComponents<ActiveAbilityBase>();
  const auto found = std::ranges::find_if(abilities, [type](const auto& ability) { return ability->Type() == type; });
  _type = type;
  Ability = found == abilities.end() ? nullptr : *found;
  // Without an ability of that type the button keeps its former sprites, and both `Refresh` and
  // `OnClicked` do nothing.
  if (!Ability) return;

  Ability->GetCooldown().Ready.Subscribe(this, &AbilityButton::OnReady);
  Ability->GetCooldown().Activated.Subscribe(this, &AbilityButton::OnActivated);
  _backgroundImage->SetSprite(Ability->ButtonSprite());
  _foregroundImage->SetSprite(Ability->ButtonSprite());
}

void AbilityButton::OnClicked() {
  // A click just announces itself through `Clicked`; whoever listens has to choose the point and
  // call `Activate`.
  if (Ability && Ability->GetCooldown().IsReady()) Clicked.Raise(*this);
}

void AbilityButton::OnReady() {
  // This last refresh must come before disabling, since `OnFrame` then stops and the fill and the
  // clickable state would stay at their values from before the cooldown ended.
  Refresh();
  SetEnabled(false);
}

void AbilityButton::Refresh() {
  if (!Ability) return;
  _foregroundImage->SetFillAmount(Ability->GetCooldown().Readiness());
  _button->SetInteractable(Ability->GetCooldown().IsReady());
}

}  // namespace game
