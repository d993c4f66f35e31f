/*
 * Runs looping tweens between two poses and switches them on and off. The move and scale
 * components call Swing on their first frame, while UIRoateTween calls it at each enable.
 * BoxMoveAnim works that component from outside through SetEnabled, so its phases depend on the
 * OnEnable and OnDisable found here.
 */
#include "ui/forms/looping_tweens.h"

namespace game {

void SwingTween::Describe(Schema<SwingTween>& schema) {
  schema.Field("from", &SwingTween::from)
      .Field("to", &SwingTween::to)
      .Field("delayTime", &SwingTween::delayTime)
      .Field("circleTime", &SwingTween::circleTime)
      .Field("easetype", &SwingTween::easetype)
      .Field("looptype", &SwingTween::looptype);
}

void SwingTween::Swing(void (Object::*pose)(const Vec3&)) {
  const auto apply = [&object = GetObject(), pose](const Vec3& value) { (object.*pose)(value); };
  // The tween waits for delayTime, and without this call the object would keep its old pose until
  // then.
  apply(from);
  engine::TweenValue(GetObject(), from, to, circleTime, apply)
      .With(easetype)
      .Looping(looptype)
      .After(delayTime)
      .On(engine::Clock::Real);
}

void UIMoveTween::Describe(Schema<UIMoveTween>& schema) {
  schema.Base<SwingTween>().Field("isLocal", &UIMoveTween::isLocal);
}

UIRoateTween::UIRoateTween() {
  from = {0, 0, -12};
  to = {0, 0, 12};
  circleTime = 0.6f;
}

void UIRoateTween::Describe(Schema<UIRoateTween>& schema) {
  schema.Base<SwingTween>()
      .Field("runLife", &UIRoateTween::runLife)
      .Field("noTween", &UIRoateTween::noTween)
      .Field("roateSpeedNoTween", &UIRoateTween::roateSpeedNoTween);
}

void UIRoateTween::OnEnable() {
  // Used as a reset: it stops the object's tweens, whoever started them, clears runTime and
  // restores the first pose.
  OnDisable();
  if (!noTween) Swing(&Object::SetLocalEuler);
}

void UIRoateTween::OnDisable() {
  engine::StopTweens(GetObject());
  runTime = 0;
  GetObject().SetLocalEuler(from);
}

void UIRoateTween::OnFrame() {
  if (noTween) return GetObject().Rotate({0, 0, roateSpeedNoTween});
  // Reached only when rocking, so runLife does not end a spin.
  if (runLife <= 0) return;
  runTime += Time::RealDelta();
  if (runTime >= runLife) SetEnabled(false);
}

void BoxMoveAnim::Describe(Schema<BoxMoveAnim>& schema) {
  schema.Field("stopTime", &BoxMoveAnim::stopTime).Field("playTime", &BoxMoveAnim::playTime);
}

void BoxMoveAnim::OnFrame() {
  const Ref<UIRoateTween> rocking = GetComponent<UIRoateTween>();
  if (!rocking) return;
  // With 0.3 for both times, rocking stops once dur passes 0.3 and starts afresh once it passes
  // 0.6. The component is enabled again after being disabled, so even a frame long enough to skip
  // the rest restarts it from the first pose.
  if (dur > stopTime) rocking->SetEnabled(false);
  if (dur > stopTime + playTime) {
    rocking->SetEnabled(true);
    dur = 0;
  }
  dur += Time::RealDelta();
}

}  // namespace game
