/*
 * Drives a panel's position, scale and alpha from one progress number. FadeIn and FadeOut start a
 * delayed tween through AnimateTo, and each step passes through SetAnimationProgress, which stores
 * the number as well as applying it. A completed FadeOut goes on to OnPanelHided, which destroys
 * the object if so configured.
 */
#include "ui/forms/panel_animation.h"

#include "engine/canvas/canvas.h"

namespace game {

void UIPanelAnimation::Describe(Schema<UIPanelAnimation>& schema) {
  using Self = UIPanelAnimation;
  schema.Field("content", &Self::content)
      .Field("visibleAnchoredPosition", &Self::visibleAnchoredPosition)
      .Field("hidedAnchoredPosition", &Self::hidedAnchoredPosition)
      .Field("fadeInEaseType", &Self::fadeInEaseType)
      .Field("fadeOutEaseType", &Self::fadeOutEaseType)
      .Field("visibleOnStart", &Self::visibleOnStart)
      .Field("destroyOnHide", &Self::destroyOnHide)
      .Field("animationTime", &Self::animationTime)
      .Field("delay", &Self::delay)
      .Field("minimalAnimationScale", &Self::minimalAnimationScale)
      .Field("maximalAnimationScale", &Self::maximalAnimationScale)
      .Handler("FadeIn", &Self::FadeIn)
      .Handler("FadeOut", &Self::FadeOut);
}

void UIPanelAnimation::FadeIn() { AnimateTo(1, fadeInEaseType); }

void UIPanelAnimation::FadeOut() {
  AnimateTo(0, fadeOutEaseType).Then([this] { OnPanelHided(); });
}

void UIPanelAnimation::SetAnimationProgress(float progress) {
  animationProgress = progress;
  content->SetAnchoredPosition(engine::Lerp(hidedAnchoredPosition, visibleAnchoredPosition, progress));
  // Not clamped: with scales 0.7 and 1, a progress of 0.5 gives 0.85 and an overshoot of 1.1 gives
  // 1.03.
  content->GetObject().SetLocalScale(NormalizeFrom01(progress, minimalAnimationScale, maximalAnimationScale));
  if (const Ref<engine::CanvasGroup> group = GetComponent<engine::CanvasGroup>()) group->SetAlpha(progress);
}

void UIPanelAnimation::OnPanelHided() {
  if (destroyOnHide) GetObject().Destroy();
}

engine::Tween& UIPanelAnimation::AnimateTo(float progress, engine::Ease ease) {
  // An older fade left running would write its own progress against the new one, and an old
  // FadeOut could still reach OnPanelHided.
  engine::StopTweens(GetObject());
  const auto apply = [this](float value) { SetAnimationProgress(value); };
  // Starts from the stored progress, so a fade reversed at 0.6 carries on from 0.6 without a jump.
  return engine::TweenValue(GetObject(), animationProgress, progress, animationTime, apply)
      .With(ease)
      .After(delay)
      .On(engine::Clock::Real);
}

}  // namespace game
