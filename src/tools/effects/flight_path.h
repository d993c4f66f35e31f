#pragma once

#include "engine/tweens/curve.h"
#include "tools/prelude.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

// The path of items that fly from A to B, and how they move along it. "Besier" is Bezier.
namespace tools::BriskTechArt::AtoB {

inline constexpr float kDefaultDistanceFromCamera = 5;

/// How the items of a burst fly. Each `Randomize...` is the fraction by which an item may fall short of the value.
struct MotionData {
  static void Describe(Schema<MotionData>& schema);

  float RandomizedRightOffset() const;
  float RandomizedDuration() const;
  float RandomizedStartAngle() const;
  float RandomizedDestinationAngle() const;

  /// The share of the sideways offset, over time.
  engine::Curve CurveXOffset{{{0, 0, {}}, {1, 0, {}}}};
  /// The progress along the path, over time.
  engine::Curve CurveProgressRemap{{{0, 0, {}}, {1, 1, {}}}};
  /// How far the item follows the path's direction, along the path.
  engine::Curve CurveFallowDirection{{{0, 1, {}}, {1, 1, {}}}};
  /// The share of the spin, over time.
  engine::Curve CurveRotationRemap{{{0, 0, {}}, {1, 1, {}}}};
  float Duration = 3;
  float RandomizeDuration = 0;
  /// Between one item and the next.
  float StartDelay = 0;
  float MaxMotionRadius = 1;
  float RandomizeMotionRadius = 1;
  float ScaleStart = 3;
  float ScaleEnd = 1;
  float StartAngleOffset = 0;
  float StartRandomAngle = 360;
  /// The spin added over the flight.
  float RotationTargetAngle = 0;
  float RandomizeRotationTarget = 0;
};

/// A data asset with one way to fly.
class MotionPresetScriptable : public Component {
 public:
  static void Describe(Schema<MotionPresetScriptable>& schema);

  MotionData Data;
};

/// An end of a path as content gives it: an object in the world with an optional handle, or one on a canvas.
struct BesierPointInput {
  static void Describe(Schema<BesierPointInput>& schema);

  Ref<Object> Point;
  Ref<Object> Tangent;
  Ref<engine::Canvas> Canvas;
};

/// An end of a path and its handle, both in the world.
struct BesierPoint {
  BesierPoint() = default;
  BesierPoint(const Vec3& point, const Vec3& tangent) : Point(point), Tangent(tangent) {}
  explicit BesierPoint(const BesierPointInput& input)
      : BesierPoint(input.Point->Position(), input.Tangent->Position()) {}

  Vec3 Point{0};
  Vec3 Tangent{0};
};

/// A cubic curve from A to B, which runs on beyond both.
class BezierSegment {
 public:
  static constexpr float PROGRESS_OFFSET = 0.05f;

  BezierSegment() = default;
  BezierSegment(const BesierPoint& pointA, const BesierPoint& pointB) : _pointA(pointA), _pointB(pointB) {}
  BezierSegment(const Vec3& pointA, const Vec3& tangentA, const Vec3& pointB, const Vec3& tangentB)
      : _pointA(pointA, tangentA), _pointB(pointB, tangentB) {}

  Vec3 EvaluatePosition(float progress) const;
  /// Faces back along the path.
  Quat EvaluateRotation(float progress) const;

  const BesierPoint& PointA() const { return _pointA; }
  const BesierPoint& PointB() const { return _pointB; }

 private:
  BesierPoint _pointA, _pointB;
};

/// Brings the ends of a path into the world; one on a canvas comes to lie `distance` in front of the camera.
namespace AtoBUtiles {

BezierSegment CalculateSegment(const BesierPointInput& inputPointA, const BesierPointInput& inputPointB,
                               Ref<engine::Camera> mainCamera = {}, float distance = 0);
BesierPoint PreparePoint(const BesierPointInput& inputPoint, Ref<engine::Camera> mainCamera = {}, float distance = 0);

// A missing camera is logged, and gives the origin.
/// For a point on a canvas, all of which lie over the screen.
Vec3 UiSpaceToMainCameraSpace(Ref<engine::Camera> mainCamera, const Vec3& point,
                              float distanceFromCamera = kDefaultDistanceFromCamera);
Vec3 GetTargetPointUiOverlay(const engine::Camera& mainCamera, const Vec3& point, float distanceFromCamera);
/// For a point that another camera shows.
Vec3 GetTargetPointUiCameraSpace(const engine::Camera& mainCamera, const Vec3& point, Ref<engine::Camera> uiCamera,
                                 float distanceFromCamera);

}  // namespace AtoBUtiles
}  // namespace tools::BriskTechArt::AtoB
