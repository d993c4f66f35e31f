/*
 * Plays pooled effects and gives them back, either by hand through ReturnEffect or after the
 * longest duration among the particle systems.
 */
#include "battle/effects/pooled_effects.h"

#include "engine/particles/particle_system.h"

namespace game {

void ReturnEffect(Ref<engine::ParticleSystem>& effect) {
  if (!effect) return;
  effect->Stop();
  // The caller's reference is cleared before recycling, so a second call does nothing.
  std::exchange(effect, nullptr)->GetComponent<Quorin::RecycleItem>()->Recycle();
}

void PooledParticleSystem::OnCreate() {
  _particleSystems = GetObject().GetComponentsInChildren<engine::ParticleSystem>();
  for (const auto& system : _particleSystems) _duration = std::max(_duration, system->duration);
}

void PooledParticleSystem::Play() {
  for (const auto& system : _particleSystems) system->Play(false);
  StartRoutine(RecycleWhenDone());
}

Routine PooledParticleSystem::RecycleWhenDone() {
  co_await engine::Seconds(_duration);
  Recycle();
}

Vec3 PointOnEnemy(const Object& aimPoint, float fraction) {
  // Without a child there is no head to aim for, and the fraction is ignored.
  if (aimPoint.ChildCount() == 0) return aimPoint.Position();
  return engine::Lerp(aimPoint.Position(), aimPoint.Child(0).Position(), fraction);
}

}  // namespace game
