#pragma once

#include "tools/prelude.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// 2 while the fire boost runs, else 1.
float FireBoostFactor();
/// Blends the object's forward direction towards `direction`, by `rate` times this frame's length.
void TurnTowards(Object& object, const Vec3& direction, float rate);

/// The scale of something stretched upwards by that amount.
inline Vec3 Squeezed(float amount) { return {1 - amount, 1 + 2 * amount, 1 - amount}; }

/// Kicks a weapon back and squeezes it when it fires.
class WeaponAnimator : public Component {
 public:
  void Shoot();

  Ref<Object> _squeezeTransform;
  float _movementZ = 2;
  float _movementReturnTime = 0.2f;
  float _squeeziness = 0.5f;
  int _degreesPerShot = 0;

 private:
  void OnFirstFrame() override;

  Vec3 _originalPos{0};
};

/// One of a turret's guns, with a flash for each of its muzzles.
class IWeapon {
 public:
  virtual ~IWeapon() = default;

  const std::vector<Ref<Object>>& getWeaponPosition() const { return ProjectilePoint; }
  std::vector<Ref<engine::ParticleSystem>>& mMuzzleParticles() { return MuzzleParticles; }
  void particalSystemPlay() const;
  virtual void AnimatorShoot() {}
  virtual void LookAt(const Vec3& direction) = 0;

  std::vector<Ref<Object>> ProjectilePoint;

 private:
  std::vector<Ref<engine::ParticleSystem>> MuzzleParticles;
};

/// A gun that is put together from parts, and turns by itself.
class Weapon : public IWeapon {
 public:
  void AnimatorShoot() override { Animator->Shoot(); }
  void LookAt(const Vec3& direction) override;

  Ref<WeaponAnimator> Animator;
};

/// A gun on a bone of a rigged body; the whole body turns for it.
class Weapon2 : public IWeapon {
 public:
  void LookAt(const Vec3& direction) override;

  Ref<Object> rotateRoot;
};

}  // namespace game
