#pragma once

#include "tools/prelude.h"

namespace engine {
class Camera;
class CanvasGroup;
}  // namespace engine

namespace tools {

/// Keeps its canvas object over something in the world, and hides it while that is off the screen. It disables itself
/// when it has nothing to follow.
class CanvasFollowWorldObject : public Component {
 public:
  void Follow(Ref<Object> target, const Vec3& screenBoundsOffset);
  void StopFollow() { TargetTransform = nullptr; }
  /// The camera that sees the canvas; by default the main one.
  void SetCamera(Ref<engine::Camera> camera) { _camera = camera; }
  bool LastOnScreenState() const { return _lastOnScreenState; }

  Ref<engine::CanvasGroup> CanvasGroup;
  Ref<Object> TargetTransform;
  /// Added to the target's screen point.
  Vec3 ScreenBoundsOffset{0};
  /// Raised by `Follow`, and then with every change.
  Event<bool> IsInScreen;
  Event<CanvasFollowWorldObject&> Destroyed;

 protected:
  virtual void InitializeCanvas();
  virtual Vec3 GetFollowPosition();
  virtual void SetVisibility(bool visible);
  virtual void InternalOnDestroy() {}

 private:
  void OnFrame() override;
  void OnDestroy() override;
  void CheckVisibility(bool firstTime);

  Ref<engine::Camera> _camera;
  bool _lastOnScreenState = false;
};

}  // namespace tools
