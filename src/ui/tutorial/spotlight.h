#pragma once

#include "engine/canvas/image.h"
#include "tools/prelude.h"

namespace game {

/// Where the hole of the spotlight on the same object lies.
class MaskSize : public Component {
 public:
  static void Describe(Schema<MaskSize>& schema);

  /// Centres it on an object of the canvas.
  void setPositionWithUITransform(const Object& trans);

  /// From the middle of the screen.
  Vec2 screenPos{0};
  int height = 0;
  int width = 0;
};

/// Keeps a spotlight's hole on its own object.
class maskTest : public Component {
 public:
  static void Describe(Schema<maskTest>& schema) { schema.Field("masksize", &maskTest::masksize); }

 private:
  void OnFrame() override { masksize->setPositionWithUITransform(GetObject()); }

  Ref<MaskSize> masksize;
};

/// The spotlight: it dims its rectangle and stops the pointer, except inside an elliptic hole.
///
/// The hole is ((u - centre.x) / size.x)² + ((v - centre.y) / size.y)² < radius, with u and v running 0..1 from the
/// top left.
class InversMask : public engine::Image {
 public:
  static void Describe(Schema<InversMask>& schema);

  void changePlace(Vec2 pos, Vec2 sz, float r);
  /// Makes the hole about that large, that far from the middle of the screen.
  void ScreenLoation(Vec2 posScreen, int height, int width);
  /// True when a touch there is stopped.
  bool IsRaycastLocationValid(Vec2 screenPoint) const;

  void Draw(engine::Painter& painter) const override;
  bool Catches(Vec2 point) const override { return Image::Catches(point) && IsRaycastLocationValid(point); }

 private:
  void OnEnable() override { FollowMaskSize(); }
  void OnLateFrame() override { FollowMaskSize(); }
  void FollowMaskSize();

  Vec2 _Center{0.5f};
  Vec2 _Size{0.5f, 0.15f};
  float radius = 0.5f;
  /// At 0 the hole stops touches too, and above 1 nothing does.
  float alphaHitTestMinimumThreshold = 0;
};

}  // namespace game
