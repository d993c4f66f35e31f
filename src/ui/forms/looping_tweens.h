#pragma once

#include "engine/tweens/tween.h"
#include "tools/prelude.h"

// Components that keep their object swinging between two poses, on real time.
namespace game {

/// The two poses and the way between them.
class SwingTween : public Component {
 public:
  static void Describe(Schema<SwingTween>& schema);

  Vec3 from{1.1f};
  Vec3 to{1};
  float delayTime = 0;
  /// One way, in seconds.
  float circleTime = 0.1f;
  engine::Ease easetype = engine::Ease::linear;
  engine::LoopType looptype = engine::LoopType::pingPong;

 protected:
  /// Takes the first pose at once.
  void Swing(void (Object::*pose)(const Vec3&));
};

class UIMoveTween : public SwingTween {
 public:
  static void Describe(Schema<UIMoveTween>& schema);

  bool isLocal = true;

 private:
  void OnFirstFrame() override { Swing(isLocal ? &Object::SetLocalPosition : &Object::SetPosition); }
};

class UIScaleTween : public SwingTween {
  void OnFirstFrame() override { Swing(&Object::SetLocalScale); }
};

/// Rocks its object while enabled or, with `noTween`, spins it.
class UIRoateTween : public SwingTween {
 public:
  static void Describe(Schema<UIRoateTween>& schema);
  UIRoateTween();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  /// It disables itself after this long; 0 or less is for ever.
  float runLife = -1;
  float runTime = 0;
  bool noTween = false;
  /// Degrees a frame.
  float roateSpeedNoTween = 6;
};

/// Makes the `UIRoateTween` of its object rock for `stopTime` and rest for `playTime` in turn.
class BoxMoveAnim : public Component {
 public:
  static void Describe(Schema<BoxMoveAnim>& schema);

 private:
  void OnFrame() override;

  float stopTime = 0.3f;
  float playTime = 0.3f;
  float dur = 0;
};

}  // namespace game
