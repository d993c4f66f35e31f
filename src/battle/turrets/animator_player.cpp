/*
 * Drives a turret's shooting animation by setting its normalized time each frame, and passes the
 * clip's events on as shots. `Play` and `Stop` set flags that `OnFrame` acts on. `Rewind` ends a
 * cycle and also forgets the counted events, which lets `WeaponInvokeAnimator` fire again in the
 * next one.
 */
#include "battle/turrets/animator_player.h"

#include "battle/turrets/merge_turret.h"
#include "battle/turrets/projectiles.h"
#include "engine/animation/animator.h"
#include "tools/timing/cooldown.h"

namespace game {

void AnimatorPlayer::Describe(Schema<AnimatorPlayer>& schema) {
  schema.Field("timescale", &AnimatorPlayer::timescale)
      .LooksUp([](const AnimatorPlayer& self, const engine::Value& members) {
        const auto animator = self.GetComponent<engine::Animator>();
        if (!animator) return;
        for (const std::string_view state : kStates) engine::Animator::ExpectState(*animator, state, members);
        engine::Animator::ExpectParameter(*animator, kRestingParameter, members);
      });
}

void AnimatorPlayer::OnFirstFrame() {
  // `Play` has no effect before this, because it takes `isPlaying` from whether `anim` is set.
  anim = GetComponent<engine::Animator>();
  _turret = GetComponentInParent<MergeTurret>();
}

void AnimatorPlayer::Stop(bool forceZero) {
  // Just a stop that interrupts playing marks a cycle as unfinished; stopping twice does not start
  // another playout.
  if (std::exchange(isPlaying, false)) tiped = false;
  if (forceZero) Rewind();
}

void AnimatorPlayer::Rewind() {
  tiped = true;
  _m_normalizedTime = 0;
  _m_intervalTime = 0;
  clearIndex();
}

void AnimatorPlayer::PlayPose(BossState pose) {
  _m_normalizedTime = 0;
  _BossState = pose;
  Play();
}

void AnimatorPlayer::stopWin() {
  _BossState = BossState::kShoot;
  Stop(true);
}

void AnimatorPlayer::OnFrame() {
  const std::string_view state = kStates[static_cast<size_t>(_BossState)];
  if (!anim) return;
  // A robot with nothing to shoot at turns to the player, but not in every short lull between two targets.
  constexpr float kSecondsBeforeResting = 1.5f;
  _idleSeconds = isPlaying ? 0 : _idleSeconds + Time::Delta();
  anim->SetBool(kRestingParameter, _BossState != BossState::kShoot || _idleSeconds > kSecondsBeforeResting);
  // A pose runs on the animator's own time, unlike the shot, whose time is set by hand below.
  if (isPlaying && _BossState != BossState::kShoot) return anim->Play(state);

  if (isPlaying || !tiped) _m_normalizedTime += Time::Delta() * timescale;
  if (_m_normalizedTime > 1) {
    _m_intervalTime += Time::Delta();
    // The wait between cycles holds while the turret is firing without a boost. With a `timescale`
    // of 2 and a cooldown of 1 second, a cycle takes 0.5 seconds and the next begins about 1
    // second later. A stopped turret or a boosted one rewinds at once.
    const bool cooling = isPlaying && FireBoostFactor() == 1 && _m_intervalTime < _turret->GetCooldown().CooldownTime();
    if (!cooling) Rewind();
  }
  anim->Play(state, engine::Animator::kAnyLayer, _m_normalizedTime);
}

void WeaponInvokeAnimator::Describe(Schema<WeaponInvokeAnimator>& schema) {
  schema.Field("times", &WeaponInvokeAnimator::times).Field("Invoker", &WeaponInvokeAnimator::Invoker);
  schema.Handler("AnimatorInvokeFire_xx", &WeaponInvokeAnimator::AnimatorInvokeFire_xx);
  schema.Handler("StopLine", &WeaponInvokeAnimator::StopLine);
}

void WeaponInvokeAnimator::AnimatorInvokeFire_xx(int index) {
  const Ref<AnimatorPlayer> player = GetComponent<AnimatorPlayer>();
  if (!player || !player->CountEvent(index)) return;
  // `AnimatorInvokeFire` takes no arguments, so the cycle length and the event's index are stored
  // on the turret before the call.
  Invoker->turret_times = times;
  Invoker->zidanIndex = index;
  Invoker->AnimatorInvokeFire();
}

void WeaponInvokeAnimator::StopLine() {
  for (const Ref<ProjectileFxLinear>& line : Invoker->lines) line->stop();
}

}  // namespace game
