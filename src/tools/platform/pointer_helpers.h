#pragma once

#include "engine/canvas/event_system.h"
#include "engine/render/camera.h"
#include "tools/prelude.h"

namespace tools {

/// What lies under the pointer, or under a screen point. A point is zero, and an object empty, when nothing is hit.
namespace MouseHelper {

using engine::Camera;
using engine::kAllLayers;
using engine::LayerMask;

/// Without `getWorldPoint` the point is in the space of the object that was hit.
Vec3 GetRaycastPoint(Vec2 screenPosition, LayerMask specificMask, const Camera& camera, bool getWorldPoint = true);
Vec3 GetMouseRaycastPoint(LayerMask specificMask, bool getWorldPoint);
Vec3 GetMouseRaycastPoint(LayerMask specificMask, const Camera& camera, bool getWorldPoint = true);

// These two remember a hit for the rest of the frame.
Vec3 GetMouseRaycastPoint(LayerMask specificMask = kAllLayers);
Vec3 GetMouseRaycastPoint(const Camera& camera, LayerMask specificMask = kAllLayers);

Ref<Object> GetRaycastHitSceneObject(Vec2 position, const Camera& camera, LayerMask specificMask = kAllLayers,
                                     bool checkForUiBlock = true);
Ref<Object> GetRaycastHitSceneObject(Vec2 position, LayerMask specificMask = kAllLayers, bool checkForUiBlock = true);
Ref<Object> GetMouseRaycastHitSceneObject(LayerMask specificMask = kAllLayers, bool checkForUiBlock = true);
Ref<Object> GetMouseRaycastHitSceneObject(const Camera& camera, LayerMask specificMask = kAllLayers,
                                          bool checkForUiBlock = true);

/// Also true while a press that began on the interface is held.
bool IsPointerOverUiElement();

}  // namespace MouseHelper

struct Touch {
  enum class Phase { Began, Held, Ended };

  Vec2 position;
  Phase phase;
};

/// Hands out the fingers on the screen; the engine follows only the first. A second manager removes itself.
class TouchManager : public Component {
 public:
  std::vector<Touch> GetTouches() const;

  static inline Ref<TouchManager> Instance;

 private:
  void OnCreate() override;
};

/// An event system that removes the others of its kind when enabled, so that the last one wins.
class CannibalEventSystem : public engine::EventSystem {
  void OnEnable() override;
};

}  // namespace tools
