#pragma once

#include "engine/canvas/sprite.h"
#include "tools/pools/object_pool.h"
#include "tools/prelude.h"

namespace engine {
class Button;
class Image;
class ParticleSystem;
}  // namespace engine
namespace tools {
class Cooldown;
}

namespace game {

class MergeEnemy;
class MergeTurret;

/// A plain projectile that flies to a point, or after an object, and is destroyed there.
class Projectile : public Component {
 public:
  void Fire(const Vec3& origin, const Vec3& target, float speed, bool sphericalMovement);
  void FireHoming(const Vec3& origin, Ref<Object> target, float speed);
  void Explode() { GetObject().Destroy(); }

 private:
  Routine Fly(Vec3 origin, Vec3 target, float speed, bool sphericalMovement);
  Routine Home(Ref<Object> target, float speed);
};

/// Base of a turret projectile that lives in a typed pool.
class MergeProjectileBase : public tools::PoolableQuillBehaviour<MergeProjectileBase> {
 public:
  virtual void Setup() = 0;

  Ref<MergeTurret> FiringTurret;
  Ref<MergeEnemy> TargetEnemy;
  Ref<Object> TargetTransform;

 protected:
  void ResetObject() override;
};

enum class AbilityType { Fireball, SummonDefenders };

/// Something the player can aim at a point whenever the `Cooldown` beside it allows.
class ActiveAbilityBase : public Component {
 public:
  static void Describe(Schema<ActiveAbilityBase>& schema);

  virtual AbilityType Type() const { return _type; }
  engine::Sprite ButtonSprite() const { return _buttonSprite; }
  tools::Cooldown& GetCooldown() const;
  void Activate(const Vec3& position);

 private:
  virtual void ActivateInternal(const Vec3& position) = 0;

  AbilityType _type = AbilityType::Fireball;
  engine::Sprite _buttonSprite;
};

/// A fireball that falls on the point and bursts as wide as the `PhysicsCastData` beside it.
class FireballActiveAbility : public ActiveAbilityBase {
 public:
  static void Describe(Schema<FireballActiveAbility>& schema);

 private:
  void ActivateInternal(const Vec3& position) override { StartRoutine(Fall(position)); }
  Routine Fall(Vec3 position);

  Ref<Object> _visualTransform;
  float _timeToImpact = 5;
  float _heightStartModifier = 20;
  Ref<engine::ParticleSystem> _explosionFx;
  float _explosionRangeSizeMultiplier = 0.5f;
};

/// Shows an ability's charge, and can be clicked when it is ready.
class AbilityButton : public Component {
 public:
  static void Describe(Schema<AbilityButton>& schema);

  /// Takes the scene's ability of that type.
  void Bind(AbilityType type);
  void OnClicked();

  Ref<ActiveAbilityBase> Ability;
  Event<AbilityButton&> Clicked;

 private:
  void OnCreate() override;
  void OnEnable() override { Refresh(); }
  void OnFrame() override { Refresh(); }
  void OnActivated() { SetEnabled(true); }
  void OnReady();
  void Refresh();

  AbilityType _type = AbilityType::Fireball;
  Ref<engine::Button> _button;
  Ref<engine::Image> _backgroundImage, _foregroundImage;
};

}  // namespace game
