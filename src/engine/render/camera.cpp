/*
 * Turns an object's place and a camera's lens settings into matrices and converts points between
 * world, viewport and screen. Both directions of conversion share `HalfExtents`, and the screen
 * versions only rescale the viewport ones. Enabled cameras sit in a roster, through which the main
 * one is found.
 */
#include "engine/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/base/static.h"
#include "engine/input/input.h"

namespace engine {
namespace {

Static<Roster<Camera>> cameras;

}  // namespace

void Camera::Describe(Schema<Camera>& schema) {
  schema.Field("orthographic", &Camera::orthographic)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip)
      .Field("aspect", &Camera::aspect)
      .Field("background", &Camera::background)
      .Field("backdrop", &Camera::backdrop)
      .Field("textureSize", &Camera::textureSize);
}

// The first match in the roster wins; the result is null when no enabled camera has the tag.
Ref<Camera> Camera::Main() {
  Ref<Camera> main;
  cameras->ForEach([&](Camera& camera) {
    if (!main && camera.GetObject().Tag() == "MainCamera") main = camera;
  });
  return main;
}

Roster<Camera>& Camera::Enabled() { return *cameras; }

void Camera::OnEnable() { cameras->Join(this); }

void Camera::OnDisable() { cameras->Leave(this); }

Mat4 Camera::ViewMatrix() const {
  // For a unit rotation the conjugate is the inverse. The object's scale is left out, so it does
  // not change the view.
  const Quat inverse = glm::conjugate(GetObject().Rotation());
  return ComposeMatrix(inverse * -Position(), inverse, Vec3(1));
}

Mat4 Camera::ProjectionMatrix() const {
  if (!orthographic) return glm::perspectiveLH_NO(fieldOfView * kDegreesToRadians, aspect, nearClip, farClip);
  // The depth does not matter here, as an orthographic view is equally wide everywhere.
  const Vec2 half = HalfExtents(0);
  return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip);
}

Vec2 Camera::HalfExtents(float depth) const {
  // With a 60 degree field of view, depth 10 gives a half height of about 5.77, and an aspect of
  // 9/16 a half width of about 3.25.
  return Vec2(aspect, 1) * (orthographic ? orthographicSize : depth * std::tan(fieldOfView * kDegreesToRadians / 2));
}

Vec3 Camera::WorldToViewport(const Vec3& point) const {
  const Vec3 local = glm::conjugate(GetObject().Rotation()) * (point - Position());
  const Vec2 half = HalfExtents(local.z);
  // A perspective view has no extent at depth 0, so such a point is put at the centre instead of
  // dividing by zero. A negative z marks points behind the camera.
  return {half.y == 0 ? Vec2(0.5f) : Vec2(local) / half * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorld(const Vec3& point) const {
  return Position() + GetObject().Rotation() * Vec3((Vec2(point) * 2.0f - 1.0f) * HalfExtents(point.z), point.z);
}

// Scales x and y only; z stays a distance.
Vec3 Camera::WorldToScreen(const Vec3& point) const { return WorldToViewport(point) * Vec3(kScreenSize, 1); }

Vec3 Camera::ScreenToWorld(const Vec3& point) const { return ViewportToWorld(point / Vec3(kScreenSize, 1)); }

Ray Camera::ScreenRay(Vec2 point) const {
  // Joining the near and far points under the same screen point suits both lenses: the rays fan
  // out in perspective and run parallel in an orthographic view.
  const Vec3 origin = ScreenToWorld({point, nearClip});
  return {origin, Normalized(ScreenToWorld({point, farClip}) - origin)};
}

}  // namespace engine
