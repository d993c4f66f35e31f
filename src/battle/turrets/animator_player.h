#pragma once

#include <set>

#include "tools/prelude.h"

namespace engine {
class Animator;
}

namespace game {

class MergeTurret;

/// Steps a turret's "Shoot" state by hand: one cycle of 1 / `timescale` seconds, the turret's cooldown, the next cycle.
/// It also shows the poses of victory and defeat.
class AnimatorPlayer : public Component {
 public:
  static void Describe(Schema<AnimatorPlayer>& schema);
  /// The states that the robot's animator plays, by `BossState` ("jvsang" is dejection, "shengli" victory), and what it
  /// is told while the robot rests.
  static constexpr std::array<std::string_view, 3> kStates = {"Shoot", "jvsang", "shengli"};
  static constexpr std::string_view kRestingParameter = "resting";

  bool IsPlaying() const { return isPlaying; }
  void Play() { isPlaying = static_cast<bool>(anim); }
  /// Without `forceZero`, the cycle that has begun plays out.
  void Stop(bool forceZero);

  void PlayWin() { PlayPose(BossState::kWin); }
  void PlayFail() { PlayPose(BossState::kFail); }
  void stopWin();
  void stopFail() { stopWin(); }

  /// True the first time in a cycle that it is asked about that event.
  bool CountEvent(int index) { return index_count.insert(index).second; }
  void clearIndex() { index_count.clear(); }

 private:
  enum class BossState { kShoot, kFail, kWin };

  void OnFirstFrame() override;
  void OnFrame() override;
  void PlayPose(BossState pose);
  void Rewind();

  float timescale = 1;
  Ref<engine::Animator> anim;
  Ref<MergeTurret> _turret;
  BossState _BossState = BossState::kShoot;
  bool isPlaying = false;
  /// No stopped cycle is still playing out.
  bool tiped = true;
  float _m_normalizedTime = 0;
  /// How long it has waited since the cycle ended.
  float _m_intervalTime = 0;
  float _idleSeconds = 0;
  std::set<int> index_count;
};

/// Receives the shot clip's events and hands each to the turret once per cycle.
class WeaponInvokeAnimator : public Component {
 public:
  static void Describe(Schema<WeaponInvokeAnimator>& schema);

  void AnimatorInvokeFire_xx(int index);
  void StopLine();

  Ref<MergeTurret> Invoker;

 private:
  /// The cycle's length, as the damage formula counts it.
  float times = 1;
};

}  // namespace game
