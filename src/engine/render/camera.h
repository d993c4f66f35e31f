#pragma once

#include "engine/scene/component.h"
#include "engine/scene/roster.h"

namespace engine {

/// Looks along its object's z axis. Viewport points run 0..1 from the bottom left, screen points in screen units; the
/// z of either is the distance in front of the camera. The main camera draws the screen; another draws only into a
/// texture, if it has a `textureSize`.
class Camera : public Component {
 public:
  static void Describe(Schema<Camera>& schema);
  /// The enabled camera whose object is tagged "MainCamera".
  static Ref<Camera> Main();

  static Roster<Camera>& Enabled();

  Mat4 ViewMatrix() const;
  /// Into OpenGL's clip space.
  Mat4 ProjectionMatrix() const;

  Vec3 WorldToViewport(const Vec3& point) const;
  Vec3 ViewportToWorld(const Vec3& point) const;
  Vec3 WorldToScreen(const Vec3& point) const;
  Vec3 ScreenToWorld(const Vec3& point) const;
  /// From the near plane, with a unit direction.
  Ray ScreenRay(Vec2 point) const;

  bool orthographic = false;
  /// Top to bottom, in degrees.
  float fieldOfView = 60;
  /// Half the height that an orthographic camera sees.
  float orthographicSize = 5;
  float nearClip = 0.3f;
  float farClip = 1000;
  /// Width over height.
  float aspect = 9.0f / 16;
  /// What shows where nothing is drawn.
  Color background = kClear;
  /// Fills the window around the picture where the window is of another shape; only the main camera's shows.
  Color backdrop = kBlack;
  /// In screen units.
  Vec2 textureSize{0};

 private:
  void OnEnable() override;
  void OnDisable() override;
  /// Half the width and height seen at that distance.
  Vec2 HalfExtents(float depth) const;
};

}  // namespace engine
