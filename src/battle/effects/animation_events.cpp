/*
 * Receives events from animations through the handlers named in the Describe methods. One
 * component releases a waiting animator and walks through a list of steps, keeping its place in
 * nowIndex until it is enabled again; the other drops a particle effect at a slowed enemy's foot.
 */
#include "battle/effects/animation_events.h"

#include "battle/enemies/damageable.h"
#include "battle/mesh_list.h"
#include "core/boot/level_switch.h"
#include "engine/animation/animator.h"
#include "engine/assets/templates.h"
#include "engine/particles/particle_system.h"
#include "services/audio/sound_player.h"
#include "ui/forms/form_base.h"

namespace game {
namespace {

/// What lets an animation that waits at an event go on.
constexpr std::string_view kContinueTrigger = "Continue";

}  // namespace

void AnimatonEvent::Describe(Schema<AnimatonEvent>& schema) {
  schema.Field("triggers", &AnimatonEvent::triggers).Handler("canTrigger", &AnimatonEvent::canTrigger);
  schema.Handler("canTriggerWithoutScript", &AnimatonEvent::canTriggerWithoutScript);
  schema.Handler("PlayFailMusic", &AnimatonEvent::PlayFailMusic);
  // The parameter is checked only where the object has an Animator; canTriggerWithoutScript needs
  // one to be there.
  schema.LooksUp([](const AnimatonEvent& self, const engine::Value& members) {
    if (const auto animator = self.GetComponent<engine::Animator>())
      engine::Animator::ExpectParameter(*animator, kContinueTrigger, members);
  });
}

// The animation goes on even when no step is left. With two entries, the first two calls run steps
// 0 and 1, and a third only sets the trigger. An empty entry still uses up its turn.
void AnimatonEvent::canTrigger() {
  canTriggerWithoutScript();
  if (nowIndex >= triggers.size()) return;
  if (const Ref<mAnimEventTrigger> step = triggers[nowIndex++]) step->trigger();
}

void AnimatonEvent::canTriggerWithoutScript() { GetComponent<engine::Animator>()->SetTrigger(kContinueTrigger); }

void AnimatonEvent::PlayFailMusic() { SoundPlayer::Play(SoundType::FailMusic); }

void AnimatonEventPlayParticle::Describe(Schema<AnimatonEventPlayParticle>& schema) {
  schema.Handler("TriggerLeft", &AnimatonEventPlayParticle::TriggerLeft);
  schema.Handler("TriggerRight", &AnimatonEventPlayParticle::TriggerRight);
}

void AnimatonEventPlayParticle::Step(bool left) {
  constexpr float kAboveGround = 0.2f;
  // Out of slow time means no puff, so a Damageable is required on this object or above it.
  if (GetComponentInParent<Damageable>()->fTimeSlow <= 0) return;
  const LeftRightOffset& feet = *GetComponent<LeftRightOffset>();
  const Vec3 position = (left ? feet.left : feet.right)->Position() + engine::kUp * kAboveGround;
  // The puff becomes a sibling of this object, not its child, so it stays behind when the object
  // moves on.
  engine::Instantiate(*MeshList::Instance->slowParticleSys, position, engine::kNoRotation, GetObject().Parent());
}

}  // namespace game
