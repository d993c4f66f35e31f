/*
 * Brings objects into view by tweening a pivot, an alpha or a scale, or by switching objects off
 * and on again after a wait. `UIAppearance` slides between two pivots on request, while the
 * components that act on enabling first put their object in its small or hidden state.
 * `UIDelayShow`, `DelayActive` and `Blink` count real time, so they go on while game time stands
 * still; the other two choose their clock by `_ignoreTimeScale`.
 */
#include "ui/forms/appearance.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/painter.h"
#include "engine/canvas/text.h"
#include "engine/tweens/tween.h"

namespace game {
namespace {

using engine::Clock;
using engine::Ease;
using engine::RectTransform;

Clock ClockFor(bool ignoreTimeScale) { return ignoreTimeScale ? Clock::Real : Clock::Game; }

}  // namespace

void UIAppearance::Describe(Schema<UIAppearance>& schema) {
  schema.Field("_pivotOffScreen", &UIAppearance::_pivotOffScreen)
      .Field("_pivotOnScreen", &UIAppearance::_pivotOnScreen)
      .Field("_duration", &UIAppearance::_duration)
      .Field("_useFade", &UIAppearance::_useFade)
      .Field("_ignoreTimeScale", &UIAppearance::_ignoreTimeScale);
}

void UIAppearance::OnCreate() { RectTransform::Of(GetObject()).SetPivot(_pivotOffScreen); }

engine::Rect UIAppearance::ShownScreenRect() const {
  const RectTransform& rect = RectTransform::Of(GetObject());
  // Shifts the present rectangle by the pivot change still to come, so it also holds halfway
  // through a slide. With a width of 200, a left edge at 0, a pivot of 0 and a shown pivot of 0.5,
  // the left edge comes to 0 - 0.5 * 200 = -100.
  const engine::Rect shown{rect.LocalRect().min + (rect.Pivot() - _pivotOnScreen) * rect.Size(), rect.Size()};
  return engine::Enclose(GetObject().WorldMatrix(), shown);
}

void UIAppearance::ResetAndShow(bool visibility, bool useTransition) {
  // A slide still running would move the pivot again after the jump.
  engine::StopTweens(GetObject());
  Show(false, false);
  Show(visibility, useTransition);
}

void UIAppearance::Show(bool visibility, bool useTransition) {
  // Changes at once, not when the slide ends.
  _isShown = visibility;
  RectTransform& rect = RectTransform::Of(GetObject());
  // `from` is copied here, so the slide starts wherever the pivot is now.
  const auto apply = [this, &rect, visibility, from = rect.Pivot()](float t) {
    rect.SetPivot(engine::Lerp(from, visibility ? _pivotOnScreen : _pivotOffScreen, t));
    if (_useFade) TryFading(visibility ? 1 : 0, t);
  };
  if (!useTransition) return apply(1);
  engine::Tween::Start(GetObject(), _duration, apply).With(Ease::easeInOutCubic).On(ClockFor(_ignoreTimeScale));
}

void UIAppearance::TryFading(float targetAlpha, float lerpVal) {
  const auto fade = [&](Ref<engine::Graphic> graphic) {
    // Starts from the current alpha, not from the one at the start of the fade. Going from 0 to 1,
    // two calls with 0.5 give 0.5 and then 0.75; a share of 1 lands on the target.
    if (graphic) graphic->SetAlpha(engine::Lerp(graphic->GetColor().a, targetAlpha, lerpVal));
  };
  fade(GetComponent<engine::Text>());
  if (const Ref<engine::CanvasGroup> group = GetComponent<engine::CanvasGroup>()) {
    group->SetAlpha(engine::Lerp(group->Alpha(), targetAlpha, lerpVal));
  } else {
    fade(GetComponent<engine::Image>());
  }
}

void ScaleAppearance::Describe(Schema<ScaleAppearance>& schema) {
  schema.Field("_duration", &ScaleAppearance::_duration)
      .Field("_ignoreTimeScale", &ScaleAppearance::_ignoreTimeScale)
      .Field("_easeBack", &ScaleAppearance::_easeBack);
}

void ScaleAppearance::OnEnable() {
  // `baseScale` was read in `OnCreate`; reading it here could catch a size left over from an
  // unfinished growth.
  GetObject().SetLocalScale(0);
  engine::TweenScale(GetObject(), baseScale, _duration)
      .With(_easeBack ? Ease::easeOutBack : Ease::easeOutExpo)
      .On(ClockFor(_ignoreTimeScale));
}

void UIDelayShow::Describe(Schema<UIDelayShow>& schema) {
  schema.Field("easeType", &UIDelayShow::easeType)
      .Field("delay", &UIDelayShow::delay)
      .Field("scaleTime", &UIDelayShow::scaleTime)
      .Field("target", &UIDelayShow::target)
      .Field("isScale", &UIDelayShow::isScale);
}

void UIDelayShow::OnEnable() {
  constexpr float kTinyScale = 0.01f;
  engine::StopTweens(*target);
  if (!isScale) {
    StartRoutine(ShowLater());
    return;
  }
  if (!_orginScale) _orginScale = target->LocalScale();
  target->SetLocalScale(kTinyScale);
  engine::TweenScale(*target, *_orginScale, scaleTime)
      .With(easeType)
      .After(delay > scaleTime ? delay - scaleTime : delay)
      .On(Clock::Real);
}

Routine UIDelayShow::ShowLater() {
  target->SetActive(false);
  co_await engine::RealSeconds(delay);
  target->SetActive(true);
}

void DelayActive::Describe(Schema<DelayActive>& schema) {
  schema.Field("delayObject", &DelayActive::delayObject).Field("delayTime", &DelayActive::delayTime);
}

Routine DelayActive::HideForAWhile() {
  const auto setActive = [this](bool active) {
    for (const Ref<Object>& object : delayObject) {
      // Empty entries are skipped, and are tested again after the wait.
      if (object) object->SetActive(active);
    }
  };
  setActive(false);
  co_await engine::RealSeconds(delayTime);
  setActive(true);
}

void UIFlashTween::Describe(Schema<UIFlashTween>& schema) {
  schema.Field("flashObj", &UIFlashTween::flashObj)
      .Field("flashCount", &UIFlashTween::flashCount)
      .Field("flashPerTime", &UIFlashTween::flashPerTime)
      .Field("flashTime", &UIFlashTween::flashTime);
}

void UIFlashTween::OnFirstFrame() { Blink(GetObject(), flashObj, flashTime, flashCount, flashPerTime); }

void Blink(Object& host, Ref<Object> flashing, float seconds, int count, float onSeconds,
           std::function<void()> onComplete) {
  const auto show = [=](float time) {
    // With 30 seconds and a count of 5 a spell lasts 6, so with `onSeconds` at 1, time 12.5 has
    // phase 0.5 and is on, and time 14 has phase 2 and is off. The `max` avoids dividing by a
    // count of 0.
    const float phase = engine::Repeat(time, seconds / std::max(count, 1));
    flashing->SetActive(time <= onSeconds || (phase > 0 && phase <= onSeconds));
  };
  flashing->SetActive(false);
  engine::TweenValue(host, 0.0f, seconds, seconds, show).On(Clock::Real).Then([=, &host] {
    flashing->SetActive(true);
    // Comes before `onComplete`, so that tweens it starts on `host` are not stopped.
    engine::StopTweens(host);
    if (onComplete) onComplete();
  });
}

}  // namespace game
