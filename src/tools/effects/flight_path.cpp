/*
 * Works out where a flying item is and which way it faces, and supplies the numbers that differ
 * from item to item. PreparePoint turns each end given by content into a point and a handle, and
 * CalculateSegment joins two of these into a BezierSegment that can be evaluated at any progress.
 * The Randomized methods draw anew on each call, so a caller must keep the result for as long as
 * it needs a steady value.
 */
#include "tools/effects/flight_path.h"

#include "engine/base/random.h"
#include "engine/canvas/canvas.h"
#include "engine/render/camera.h"

namespace tools::BriskTechArt::AtoB {
namespace {

using engine::Camera;

// With a value of 3 and a fraction of 0.5 up to 1.5 is taken off, which leaves 1.5 to 3. A
// fraction of 0 leaves the value as it is.
float Reduced(float value, float fraction) { return value - engine::Random().Range(0.0f, value * fraction); }

}  // namespace

void MotionData::Describe(Schema<MotionData>& schema) {
  schema.Field("CurveXOffset", &MotionData::CurveXOffset)
      .Field("CurveProgressRemap", &MotionData::CurveProgressRemap)
      .Field("CurveFallowDirection", &MotionData::CurveFallowDirection)
      .Field("CurveRotationRemap", &MotionData::CurveRotationRemap)
      .Field("Duration", &MotionData::Duration)
      .Field("RandomizeDuration", &MotionData::RandomizeDuration)
      .Field("StartDelay", &MotionData::StartDelay)
      .Field("MaxMotionRadius", &MotionData::MaxMotionRadius)
      .Field("RandomizeMotionRadius", &MotionData::RandomizeMotionRadius)
      .Field("ScaleStart", &MotionData::ScaleStart)
      .Field("ScaleEnd", &MotionData::ScaleEnd)
      .Field("StartAngleOffset", &MotionData::StartAngleOffset)
      .Field("StartRandomAngle", &MotionData::StartRandomAngle)
      .Field("RotationTargetAngle", &MotionData::RotationTargetAngle)
      .Field("RandomizeRotationTarget", &MotionData::RandomizeRotationTarget);
}

float MotionData::RandomizedRightOffset() const { return Reduced(MaxMotionRadius, RandomizeMotionRadius); }

float MotionData::RandomizedDuration() const { return Reduced(Duration, RandomizeDuration); }

float MotionData::RandomizedStartAngle() const {
  return engine::Random().Range(0.0f, StartRandomAngle) + StartAngleOffset;
}

float MotionData::RandomizedDestinationAngle() const { return Reduced(RotationTargetAngle, RandomizeRotationTarget); }

void MotionPresetScriptable::Describe(Schema<MotionPresetScriptable>& schema) {
  schema.Field("Data", &MotionPresetScriptable::Data);
}

void BesierPointInput::Describe(Schema<BesierPointInput>& schema) {
  schema.Field("Point", &BesierPointInput::Point).Field("Tangent", &BesierPointInput::Tangent);
  schema.Field("Canvas", &BesierPointInput::Canvas);
}

// De Casteljau's method: neighbouring points are blended, then the results, until one point is
// left. At 0.5 this gives (A + 3 * tangent A + 3 * tangent B + B) / 8. The blends must stay
// unclamped, since EvaluateRotation asks for a progress of 1.05 at the end of the path.
Vec3 BezierSegment::EvaluatePosition(float progress) const {
  const auto blend = [progress](const Vec3& from, const Vec3& to) { return engine::LerpUnclamped(from, to, progress); };
  const Vec3 middle = blend(_pointA.Tangent, _pointB.Tangent);
  return blend(blend(blend(_pointA.Point, _pointA.Tangent), middle),
               blend(middle, blend(_pointB.Tangent, _pointB.Point)));
}

Quat BezierSegment::EvaluateRotation(float progress) const {
  // The point ahead is subtracted from the present one, so the result looks backwards. Swapping
  // the two would turn each item around.
  return engine::LookRotation(EvaluatePosition(progress) - EvaluatePosition(progress + PROGRESS_OFFSET));
}

namespace AtoBUtiles {

BezierSegment CalculateSegment(const BesierPointInput& inputPointA, const BesierPointInput& inputPointB,
                               Ref<Camera> mainCamera, float distance) {
  return {PreparePoint(inputPointA, mainCamera, distance), PreparePoint(inputPointB, mainCamera, distance)};
}

BesierPoint PreparePoint(const BesierPointInput& inputPoint, Ref<Camera> mainCamera, float distance) {
  const Vec3 point = inputPoint.Point->Position();
  // A canvas end is read as a screen position and moved in front of the camera. Its handle lies
  // along the camera's forward direction, so the curve bends into the depth of the view.
  if (inputPoint.Canvas && mainCamera) {
    const Vec3 inWorld = UiSpaceToMainCameraSpace(mainCamera, point, distance);
    return {inWorld, inWorld + mainCamera->GetObject().Forward()};
  }
  // An end in the world without a handle gets one straight above it. So does a canvas end when
  // there is no camera, and it then keeps its unconverted position.
  return inputPoint.Tangent && !inputPoint.Canvas ? BesierPoint(inputPoint) : BesierPoint(point, point + engine::kUp);
}

Vec3 UiSpaceToMainCameraSpace(Ref<Camera> mainCamera, const Vec3& point, float distanceFromCamera) {
  if (mainCamera) return GetTargetPointUiOverlay(*mainCamera, point, distanceFromCamera);
  engine::LogError("Main Camera Not Assigned");
  return Vec3(0);
}

Vec3 GetTargetPointUiOverlay(const Camera& mainCamera, const Vec3& point, float distanceFromCamera) {
  // The depth comes from the distance alone; the point's own z is dropped.
  return mainCamera.ScreenToWorld({point.x, point.y, distanceFromCamera});
}

Vec3 GetTargetPointUiCameraSpace(const Camera& mainCamera, const Vec3& point, Ref<Camera> uiCamera,
                                 float distanceFromCamera) {
  if (uiCamera) return GetTargetPointUiOverlay(mainCamera, uiCamera->WorldToScreen(point), distanceFromCamera);
  engine::LogError("Canvas World Camera Not Assigned");
  return Vec3(0);
}

}  // namespace AtoBUtiles
}  // namespace tools::BriskTechArt::AtoB
