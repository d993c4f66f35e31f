#pragma once

#include "tools/prelude.h"

namespace game {

class mAnimEventTrigger;

/// Lets a scripted animation run its steps one event at a time.
class AnimatonEvent : public Component {
 public:
  static void Describe(Schema<AnimatonEvent>& schema);

  /// Lets the animation go on, and runs the next step.
  void canTrigger();
  void canTriggerWithoutScript();
  static void PlayFailMusic();

 private:
  void OnEnable() override { nowIndex = 0; }

  std::vector<Ref<mAnimEventTrigger>> triggers;
  size_t nowIndex = 0;
};

/// Leaves a puff at each footstep of an enemy that is slowed down.
class AnimatonEventPlayParticle : public Component {
 public:
  static void Describe(Schema<AnimatonEventPlayParticle>& schema);

  void TriggerLeft() { Step(true); }
  void TriggerRight() { Step(false); }

 private:
  void Step(bool left);
};

}  // namespace game
