#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace tools {

/// Something that may refuse to be used.
class IActivateable {
 public:
  virtual ~IActivateable() = default;
  virtual bool TryActivate() = 0;
};

/// Limits how often its object can do something. It recharges on game time.
class Cooldown : public engine::Component, public IActivateable {
 public:
  enum class RechargeType { Manual, PerFrame, PerPhysicsStep };

  static void Describe(engine::Schema<Cooldown>& schema);

  float CooldownTime() const { return _cooldownTime; }
  void SetCooldownTime(float seconds) { _cooldownTime = seconds; }
  /// The time still to run. Setting it raises no event.
  float CurrentCooldown() const { return _currentCooldown; }
  void SetCurrentCooldown(float seconds);
  /// From 0 right after a use to 1 when ready.
  float Readiness() const { return _cooldownTime > 0 ? (_cooldownTime - _currentCooldown) / _cooldownTime : 1; }
  bool IsReady() const { return _currentCooldown <= 0; }

  /// A cooldown of no length always succeeds, and raises nothing.
  bool TryActivate() override;
  /// One frame's recharge: for a `Manual` cooldown, and for any.
  void ManualRechargeTick();
  void Recharge() { RechargeBy(engine::Time::Delta()); }
  void Reset();
  /// Scales the length it had at creation, and what is left to run.
  void SetCooldownRatio(float ratio);

  engine::Event<> Activated;
  engine::Event<> Ready;

 private:
  void OnCreate() override;
  void OnFrame() override;
  void RechargeBy(float seconds);

  float _cooldownTime = 1;
  bool _needToWaitForFirstCooldown = false;
  RechargeType _rechargeType = RechargeType::PerFrame;
  float _currentCooldown = 0;
  float _originalCooldown = 0;
};

}  // namespace tools
