#pragma once

#include "engine/tweens/ease.h"
#include "tools/prelude.h"

// Components that bring their object, or others, into view.

namespace game {

/// Slides a panel on and off the screen by moving its pivot, and may fade it as well.
class UIAppearance : public Component {
 public:
  static void Describe(Schema<UIAppearance>& schema);

  /// Jumps to the hidden place first.
  void ResetAndShow(bool visibility, bool useTransition);
  void Show(bool visibility, bool useTransition);
  /// Moves the alpha that share of the way to `targetAlpha`: a text's, and a canvas group's or else an image's.
  void TryFading(float targetAlpha, float lerpVal);
  bool IsShown() const { return _isShown; }
  /// What it will cover of the screen once it has come in.
  engine::Rect ShownScreenRect() const;

 private:
  void OnCreate() override;

  Vec2 _pivotOffScreen{0};
  Vec2 _pivotOnScreen{0.5f};
  float _duration = 0.3f;
  bool _useFade = false;
  bool _ignoreTimeScale = false;
  bool _isShown = false;
};

/// Grows its object from nothing each time it is enabled.
class ScaleAppearance : public Component {
 public:
  static void Describe(Schema<ScaleAppearance>& schema);

 private:
  void OnCreate() override { baseScale = GetObject().LocalScale(); }
  void OnEnable() override;

  float _duration = 0.33f;
  bool _ignoreTimeScale = false;
  bool _easeBack = true;
  Vec3 baseScale{1};
};

/// Each time it is enabled, pops `target` up, or just shows it, after some real time.
class UIDelayShow : public Component {
 public:
  static void Describe(Schema<UIDelayShow>& schema);

 private:
  void OnEnable() override;
  Routine ShowLater();

  engine::Ease easeType = engine::Ease::spring;
  float delay = 0;
  float scaleTime = 0.66f;
  Ref<Object> target;
  bool isScale = true;
  /// Taken once, since a later look might catch the target half grown.
  std::optional<Vec3> _orginScale;
};

/// Each time it is enabled, hides some objects for some real time.
class DelayActive : public Component {
 public:
  static void Describe(Schema<DelayActive>& schema);

 private:
  void OnEnable() override { StartRoutine(HideForAWhile()); }
  Routine HideForAWhile();

  std::vector<Ref<Object>> delayObject;
  float delayTime = 2;
};

/// Blinks an object for a while, and then leaves it on.
class UIFlashTween : public Component {
 public:
  static void Describe(Schema<UIFlashTween>& schema);

 private:
  void OnFirstFrame() override;

  Ref<Object> flashObj;
  int flashCount = 5;
  float flashPerTime = 1;
  float flashTime = 30;
};

/// Shows `flashing` for `onSeconds` at the start of each of `count` even spells, on real time, and then for good.
void Blink(Object& host, Ref<Object> flashing, float seconds, int count, float onSeconds,
           std::function<void()> onComplete = {});

}  // namespace game
