#pragma once

#include "engine/tweens/tween.h"
#include "tools/prelude.h"

namespace engine {
class RectTransform;
}

namespace game {

/// Slides and scales a form's panel in and out, on real time. A canvas group on the same object fades with it.
class UIPanelAnimation : public Component {
 public:
  static void Describe(Schema<UIPanelAnimation>& schema);

  /// Both stop every tween of the object first.
  void FadeIn();
  void FadeOut();
  /// 0 is hidden and 1 shown; an overshoot shows in the scale only.
  void SetAnimationProgress(float progress);
  void OnPanelHided();
  bool Visible() const { return animationProgress > 0; }

  static float NormalizeFrom01(float value, float toMin, float toMax) { return (toMax - toMin) * value + toMin; }

 private:
  void OnCreate() override { SetAnimationProgress(visibleOnStart ? 1 : 0); }
  engine::Tween& AnimateTo(float progress, engine::Ease ease);

  float animationProgress = 0;
  Ref<engine::RectTransform> content;
  Vec2 visibleAnchoredPosition{0};
  Vec2 hidedAnchoredPosition{0};
  engine::Ease fadeInEaseType = engine::Ease::linear;
  engine::Ease fadeOutEaseType = engine::Ease::linear;
  bool visibleOnStart = false;
  bool destroyOnHide = true;
  float animationTime = 0.35f;
  float delay = 0.1f;
  float minimalAnimationScale = 0.7f;
  float maximalAnimationScale = 1;
};

}  // namespace game
