#pragma once

#include "tools/prelude.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace game {

/// Marks the trash bin's collider.
class DeleteButton : public Component {};

/// Poses the trash bin's lid: shut at 0, open at one half, and swallowing from there to 1.
class DeleteButton3dAnimatorsPlayer : public Component {
 public:
  static void Describe(Schema<DeleteButton3dAnimatorsPlayer>& schema);

  void open() { _normalizedTime = kOpen; }
  void justClose() { _normalizedTime = 0; }
  void close(std::function<void()> callback);

  /// The sign that marks the bin while nothing hovers over it.
  void ShowImage(bool shown);
  void ShowGlow(bool shown);
  void PlayBurst();

 private:
  static constexpr float kOpen = 0.5f;

  void OnFirstFrame() override;
  void OnFrame() override;

  /// The hover glow, then the burst.
  std::array<Ref<engine::ParticleSystem>, 2> deletParticle;
  float timeTotal = 1;
  std::vector<Ref<engine::Animator>> animatorss;
  float _normalizedTime = 0;
};

}  // namespace game
