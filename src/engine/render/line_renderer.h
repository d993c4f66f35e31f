#pragma once

#include "engine/canvas/sprite.h"
#include "engine/render/renderer.h"

namespace engine {

/// A band through points in the world, always turned to the camera.
class LineRenderer : public Renderer {
 public:
  LineRenderer() : Renderer(Blend::Alpha) {}
  static void Describe(Schema<LineRenderer>& schema);
  void AddTo(DrawList& list) const override;

  std::vector<Vec3> positions;
  /// Its middle row is drawn across the band.
  Sprite sprite;
  float width = 0.2f;
  /// The share of its width that burns white.
  float core = 0;
  /// How far the band jumps about between its points, as lightning does.
  float crackle = 0;
};

/// A band that follows its object and tapers away behind it.
class TrailRenderer : public Renderer {
 public:
  TrailRenderer() : Renderer(Blend::Alpha) {}
  static void Describe(Schema<TrailRenderer>& schema);
  void AddTo(DrawList& list) const override;

  void Clear() { _marks.clear(); }
  int PointCount() const { return static_cast<int>(_marks.size()); }

  /// Its middle row is drawn across the band.
  Sprite sprite;
  float width = 0.2f;
  /// How long, in game time, each point of it lasts.
  float time = 0.2f;

 private:
  struct Mark {
    Vec3 position;
    double time;
  };

  void OnLateFrame() override;

  /// Oldest first.
  std::vector<Mark> _marks;
};

}  // namespace engine
