/*
 * Places this object by taking the target's position to the screen, adding the offset and going
 * back to the world. `Follow` stores the target and runs the set-up, which enables the component;
 * from then on each frame moves it and checks whether it can be seen.
 */
#include "tools/ui/canvas_follow_world_object.h"

#include "engine/canvas/canvas.h"
#include "engine/render/camera.h"
#include "tools/ui/ui_util.h"

namespace tools {

void CanvasFollowWorldObject::Follow(Ref<Object> target, const Vec3& screenBoundsOffset) {
  ScreenBoundsOffset = screenBoundsOffset;
  TargetTransform = target;
  InitializeCanvas();
}

void CanvasFollowWorldObject::InitializeCanvas() {
  CanvasGroup = GetComponent<engine::CanvasGroup>();
  if (!_camera) _camera = engine::Camera::Main();
  if (!TargetTransform || !_camera) return;
  CheckVisibility(true);
  SetEnabled(true);
  GetObject().SetPosition(GetFollowPosition());
}

Vec3 CanvasFollowWorldObject::GetFollowPosition() {
  // The main camera sees the target and `_camera` the canvas, so the point passes through both.
  return _camera->ScreenToWorld(engine::Camera::Main()->WorldToScreen(TargetTransform->Position()) +
                                ScreenBoundsOffset);
}

void CanvasFollowWorldObject::SetVisibility(bool visible) {
  if (CanvasGroup) CanvasGroup->SetAlpha(visible ? 1 : 0);
}

void CanvasFollowWorldObject::OnFrame() {
  if (!TargetTransform || !_camera) return SetEnabled(false);
  GetObject().SetPosition(GetFollowPosition());
  CheckVisibility(false);
}

void CanvasFollowWorldObject::OnDestroy() {
  InternalOnDestroy();
  Destroyed.Raise(*this);
  Destroyed.Clear();
}

void CanvasFollowWorldObject::CheckVisibility(bool firstTime) {
  const bool visible = UiUtil::IsScreenPointOnScreen(_camera->WorldToScreen(Position()));
  // `firstTime` reports even an unchanged state, so that listeners learn the initial one.
  if (visible == _lastOnScreenState && !firstTime) return;
  SetVisibility(visible);
  IsInScreen.Raise(visible);
  _lastOnScreenState = visible;
}

}  // namespace tools
