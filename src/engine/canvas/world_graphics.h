#pragma once

#include "engine/canvas/canvas_element.h"

namespace engine {

/// Shows what a camera with a `textureSize` sees, stretched over its rectangle.
class CameraImage : public Graphic {
 public:
  static void Describe(Schema<CameraImage>& schema);
  void Draw(Painter& painter) const override;

 private:
  /// The name of the camera's object, since a screen's template cannot refer to the scene.
  std::string _camera;
};

/// Draws its object's `ParticleSystem` on the canvas, in its place in the drawing order, and no longer in the world.
class CanvasParticles : public Graphic {
 public:
  void Draw(Painter& painter) const override;

 private:
  void OnCreate() override;
};

}  // namespace engine
