/*
 * Turns the guns towards their aim and plays their recoil and muzzle flashes. Both weapon kinds
 * turn through TurnTowards, one moving its own mount and the other the whole body at a higher
 * rate.
 */
#include "battle/turrets/weapons.h"

#include "core/economy/turbo_managers.h"
#include "engine/particles/particle_system.h"
#include "engine/tweens/tween.h"

namespace game {
namespace {

constexpr float kGunTurnRate = 10;
constexpr float kRiggedTurnRate = 25;

}  // namespace

float FireBoostFactor() {
  const Ref<FireTurboManager> boost = FireTurboManager::instance();
  // Without a manager the factor is 1, so callers can multiply by it at any time.
  return boost && boost->IsDoubled ? 2 : 1;
}

void TurnTowards(Object& object, const Vec3& direction, float rate) {
  constexpr float kFacingAlready = 1e-4f;
  const Vec3 forward = object.Forward();
  if (glm::distance(forward, direction) > kFacingAlready) {
    // Covers a share of the remaining way, so the turn slows near its end: in a frame of 0.02
    // seconds rate 10 covers 0.2 of it, rate 25 half. The direction must have length 1, like the
    // forward vector it is compared with.
    object.SetForward(engine::Lerp(forward, direction, Time::Delta() * rate));
  }
}

void WeaponAnimator::OnFirstFrame() {
  if (_squeezeTransform) _originalPos = _squeezeTransform->LocalPosition();
}

void WeaponAnimator::Shoot() {
  using engine::Ease;
  if (!_squeezeTransform) return;
  Object& part = *_squeezeTransform;
  const float seconds = _movementReturnTime / FireBoostFactor();
  // Running tweens are stopped first, or a recoil still under way would fight the new one. Each
  // kick starts from the stored rest position, so rapid fire does not push the gun back bit by
  // bit.
  engine::StopTweens(part);

  part.SetLocalPosition(_originalPos - engine::kForward * _movementZ / part.WorldScale().x);
  engine::TweenLocalPosition(part, _originalPos, seconds * 1.2f).With(Ease::easeOutBack);
  if (_squeeziness > 0) {
    const auto squeeze = [&part](float amount) { part.SetLocalScale(Squeezed(amount)); };
    squeeze(_squeeziness);
    engine::TweenValue(part, _squeeziness, 0.0f, seconds * 1.1f, squeeze).With(Ease::easeInOutCubic);
  }
  if (_degreesPerShot != 0) {
    const Vec3 rolled = part.LocalEuler() + engine::kForward * static_cast<float>(_degreesPerShot);
    engine::TweenLocalEuler(part, rolled, _movementReturnTime).With(Ease::easeOutBack);
  }
}

void IWeapon::particalSystemPlay() const {
  for (const Ref<engine::ParticleSystem>& flash : MuzzleParticles) {
    if (flash) flash->Play();
  }
}

void Weapon::LookAt(const Vec3& direction) { TurnTowards(Animator->GetObject(), direction, kGunTurnRate); }

void Weapon2::LookAt(const Vec3& direction) { TurnTowards(*rotateRoot, direction, kRiggedTurnRate); }

}  // namespace game
