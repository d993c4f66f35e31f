/*
 * Keeps a canvas object over a battlefield object by passing its position from the world camera to
 * the UI camera.
 */
#include "ui/hud/position_binders.h"

#include "battle/board/turret_pad.h"
#include "battle/mesh_list.h"
#include "engine/render/camera.h"

namespace game {

// The viewport is the common ground of both cameras; depth is dropped. Reads `_transform`
// unchecked, so `canDestory` has to be asked first, as `OnLateFrame` does.
Vec3 TransformBlindAble::getBlindPosition() const {
  const Ref<engine::Camera> world = getWorldCamera();
  if (!world) return Vec3(0);
  return getUICamera()->ViewportToWorld({Vec2(world->WorldToViewport(_transform->Position())), 0});
}

bool TransformBlindAble::canDestory() const {
  if (!_transform) return true;
  const Ref<MergeTurretBase> pad = _transform->GetComponent<MergeTurretBase>();
  // An object that is not a pad is followed until it is gone itself.
  return pad && !pad->ActiveTurret;
}

Ref<engine::Camera> TransformBlindAble::getWorldCamera() const { return MeshList::Instance->mainCamera; }

Ref<engine::Camera> TransformBlindAble::getUICamera() const { return MeshList::Instance->uiCamera; }

void PositionBlind::Describe(Schema<PositionBlind>& schema) {
  schema.Field("go", &PositionBlind::go).Field("offset", &PositionBlind::offset);
}

void PositionBlind::OnLateFrame() {
  if (!blindable) return;
  if (blindable->canDestory()) return GetObject().Destroy();
  go->SetPosition(blindable->getBlindPosition() + offset);
}

}  // namespace game
