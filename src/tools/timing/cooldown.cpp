/*
 * Counts `_currentCooldown` down from `_cooldownTime` to 0, where the cooldown is ready.
 * `TryActivate` starts the count, and `OnFrame` or `ManualRechargeTick` runs it down through
 * `RechargeBy`, depending on the recharge type. Events are raised after the state has changed, so
 * listeners see the new one.
 */
#include "tools/timing/cooldown.h"

namespace tools {
namespace {

/// Nothing is simulated in fixed steps, so the physics step is only a beat of game time.
constexpr double kPhysicsStep = 0.02;

float PhysicsTimeInThisFrame() {
  const double now = engine::Time::Now();
  // Counts the step boundaries passed in this frame, so no remainder has to be stored. At 1.05 s
  // after a frame of 0.035 s, that is 52 - 50 = 2 steps, or 0.04 s; a frame that crosses none
  // gives 0.
  const double steps = std::floor(now / kPhysicsStep) - std::floor((now - engine::Time::Delta()) / kPhysicsStep);
  return static_cast<float>(steps * kPhysicsStep);
}

}  // namespace

void Cooldown::Describe(engine::Schema<Cooldown>& schema) {
  schema.Field("_cooldownTime", &Cooldown::_cooldownTime)
      .Field("_needToWaitForFirstCooldown", &Cooldown::_needToWaitForFirstCooldown)
      .Field("_rechargeType", &Cooldown::_rechargeType);
}

void Cooldown::OnCreate() {
  _originalCooldown = _cooldownTime;
  if (_needToWaitForFirstCooldown) _currentCooldown = _cooldownTime;
}

void Cooldown::OnFrame() {
  if (_rechargeType == RechargeType::PerFrame) Recharge();
  if (_rechargeType == RechargeType::PerPhysicsStep) RechargeBy(PhysicsTimeInThisFrame());
}

void Cooldown::SetCurrentCooldown(float seconds) {
  _currentCooldown = std::max(0.0f, std::min(seconds, _cooldownTime));
}

bool Cooldown::TryActivate() {
  if (_cooldownTime <= 0) return true;
  if (!IsReady()) return false;
  _currentCooldown = _cooldownTime;
  Activated.Raise();
  return true;
}

void Cooldown::ManualRechargeTick() {
  if (_rechargeType == RechargeType::Manual) return Recharge();
  engine::LogWarning("{} flagged as auto recharged skill, but Manual Recharge called.", GetObject().Name());
}

void Cooldown::RechargeBy(float seconds) {
  // Leaving early when ready keeps `Ready` to one raise per countdown, not one per frame.
  if (IsReady()) return;
  SetCurrentCooldown(_currentCooldown - seconds);
  if (IsReady()) Ready.Raise();
}

void Cooldown::Reset() {
  _currentCooldown = 0;
  // Raised even if the cooldown was ready already, unlike in `RechargeBy`.
  Ready.Raise();
}

void Cooldown::SetCooldownRatio(float ratio) {
  // Starts from the length at creation, so a ratio of 0.5 set twice on 10 s gives 5 s, not 2.5 s.
  // A length set through `SetCooldownTime` is overwritten.
  _cooldownTime = _originalCooldown * ratio;
  _currentCooldown *= ratio;
}

}  // namespace tools
