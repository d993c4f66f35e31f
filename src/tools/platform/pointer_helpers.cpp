/*
 * Finds what the pointer is on by casting rays from a camera into the scene, reports the pointer
 * as a touch, and keeps one event system of its kind alive. The shorter overloads fill in the main
 * camera or the pointer position and pass on to fuller ones. Object lookups can first ask whether
 * the interface has the pointer; point lookups do not.
 */
#include "tools/platform/pointer_helpers.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/scenes.h"

namespace tools {

using engine::Input;

namespace MouseHelper {
namespace {

// The latest hit, reused only while frame, camera and mask all match. There is one slot, so a hit
// with another camera or mask replaces it.
struct RememberedHit {
  int frame = 0;
  Ref<const Camera> camera;
  LayerMask mask = 0;
  Vec3 point{0};
};

Static<RememberedHit> lastRaycast;

}  // namespace

Vec3 GetRaycastPoint(Vec2 screenPosition, LayerMask specificMask, const Camera& camera, bool getWorldPoint) {
  const auto hit = engine::Raycast(camera.ScreenRay(screenPosition), specificMask);
  if (!hit) return Vec3(0);
  return getWorldPoint ? hit->point : hit->GetObject().WorldToLocal(hit->point);
}

Vec3 GetMouseRaycastPoint(LayerMask specificMask, bool getWorldPoint) {
  return GetMouseRaycastPoint(specificMask, *Camera::Main(), getWorldPoint);
}

Vec3 GetMouseRaycastPoint(LayerMask specificMask, const Camera& camera, bool getWorldPoint) {
  return GetRaycastPoint(Input::PointerPosition(), specificMask, camera, getWorldPoint);
}

Vec3 GetMouseRaycastPoint(LayerMask specificMask) { return GetMouseRaycastPoint(*Camera::Main(), specificMask); }

Vec3 GetMouseRaycastPoint(const Camera& camera, LayerMask specificMask) {
  RememberedHit& last = *lastRaycast;
  if (last.frame == Time::Frame() && last.camera == &camera && last.mask == specificMask) return last.point;
  const auto hit = engine::Raycast(camera.ScreenRay(Input::PointerPosition()), specificMask);
  // A miss is not stored: asking again in the same frame casts again, and an earlier hit stays
  // remembered.
  if (!hit) return Vec3(0);
  last = {Time::Frame(), camera, specificMask, hit->point};
  return hit->point;
}

Ref<Object> GetRaycastHitSceneObject(Vec2 position, const Camera& camera, LayerMask specificMask,
                                     bool checkForUiBlock) {
  if (checkForUiBlock && IsPointerOverUiElement()) return {};
  const auto hit = engine::Raycast(camera.ScreenRay(position), specificMask);
  return hit ? &hit->GetObject() : nullptr;
}

Ref<Object> GetRaycastHitSceneObject(Vec2 position, LayerMask specificMask, bool checkForUiBlock) {
  return GetRaycastHitSceneObject(position, *Camera::Main(), specificMask, checkForUiBlock);
}

Ref<Object> GetMouseRaycastHitSceneObject(LayerMask specificMask, bool checkForUiBlock) {
  return GetMouseRaycastHitSceneObject(*Camera::Main(), specificMask, checkForUiBlock);
}

Ref<Object> GetMouseRaycastHitSceneObject(const Camera& camera, LayerMask specificMask, bool checkForUiBlock) {
  return GetRaycastHitSceneObject(Input::PointerPosition(), camera, specificMask, checkForUiBlock);
}

bool IsPointerOverUiElement() {
  const Ref<engine::EventSystem> events = engine::EventSystem::Current();
  // A selected element counts even when the pointer is elsewhere. Without an event system the
  // answer is false.
  return events && (engine::EventSystem::IsPointerOverUi() || events->Selected());
}

}  // namespace MouseHelper

void TouchManager::OnCreate() {
  // Removes just this component; the object it sits on stays.
  if (Instance) return DestroyComponent();
  Instance = this;
}

std::vector<Touch> TouchManager::GetTouches() const {
  // Release is tested first, so a press and release within one frame gives a lone Ended touch and
  // no Began.
  if (Input::PointerReleased()) return {{Input::PointerPosition(), Touch::Phase::Ended}};
  if (!Input::PointerHeld()) return {};
  return {{Input::PointerPosition(), Input::PointerPressed() ? Touch::Phase::Began : Touch::Phase::Held}};
}

void CannibalEventSystem::OnEnable() {
  engine::LogInfo("{0} set as cannibal object. Destroying any other objects of type {1} in the scene.",
                  GetObject().Name(), Class().name);
  // The search may return this component too, hence the check below. If A is enabled and then B, B
  // switches off and destroys A.
  for (const Ref<CannibalEventSystem>& other : engine::FindComponents<CannibalEventSystem>()) {
    if (other == this) continue;
    // Otherwise two that come to life together would remove each other.
    other->SetEnabled(false);
    other->DestroyComponent();
  }
  // The base class takes over only after the others have been switched off.
  EventSystem::OnEnable();
}

}  // namespace tools
