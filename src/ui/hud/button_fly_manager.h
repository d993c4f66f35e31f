#pragma once

#include "tools/prelude.h"

namespace game {

namespace Quorin {
class Timer;
}

/// Stages the arrival of a button that is free for a minute: it pops up, blinks, glides home and counts down. A button
/// needs the children "freeIcon" and "UseCountDown", the latter with a label in it.
class ButtonFlyManager : public Component {
 public:
  static inline Ref<ButtonFlyManager> instance;

  static void Describe(Schema<ButtonFlyManager>& schema);

  void AppearAtMiddleButtom(Ref<Object> button);
  Routine BtnScaleUp(Ref<Object> button);
  Routine ButtonSpark(Ref<Object> button);
  /// Glides to that world position, and starts the countdown there.
  Routine FlyToPosition(Ref<Object> button, Vec3 position);
  void GetDifferentCountDown(Ref<Object> button, std::function<void()> callback);
  /// Takes the free marks off the cannon's or the auto-merge button.
  void CompliteDifferentAction(Ref<Object> button);
  /// Whether the button may blink: not once its free use is gone.
  bool JudgeSpark(Ref<Object> button) const;
  /// From the middle of the screen.
  static Vec2 setPositionWithUITransform(const Object& trans);

 private:
  void OnCreate() override { instance = this; }

  Ref<Object> StartingPosition;
  /// The main cannon's.
  Ref<Object> zhupaoBtn;
  Ref<Object> AutoMergeBtn;
  std::shared_ptr<const Quorin::Timer> x2Timer;
};

}  // namespace game
