#pragma once

#include "engine/physics/physics.h"
#include "tools/prelude.h"
#include "tools/singletons/quill_singleton.h"

namespace engine {
class Camera;
}

namespace game {

class IMergeTurretInstance;
class MergeTurretBase;
class MergeTurretInstance3D;

/// Turns the pointer into board actions: it drags a turret, and on release tries, in this order, to merge or trash it,
/// to move it to a free pad and to swap it, or else snaps it back. A tap opens a chest.
class Merge3DTouchController : public tools::QuillSingleton<Merge3DTouchController> {
 public:
  static void Describe(Schema<Merge3DTouchController>& schema);
  /// Makes a turret that was moved to its pad an ordinary one again.
  static void ReturnTurretToUI(IMergeTurretInstance& clickedInstance);

  // What lies under the pointer.

  /// The nearest `T`, other than `toIgnore`, on an object whose collider is hit.
  template <class T>
  Ref<T> GetHitGraphic(Ref<T> toIgnore = {}) const {
    return FirstHit(toIgnore, &Object::GetComponent<T>);
  }
  template <class T>
  Ref<T> GetHitGraphicInParent(Ref<T> toIgnore = {}) const {
    return FirstHit(toIgnore, &Object::GetComponentInParent<T>);
  }
  /// The same on the canvas, where whatever catches the pointer hides all behind it.
  template <class T>
  Ref<T> GetHitGraphic2D(Ref<T> toIgnore = {}) const {
    const Ref<Object> hit = CanvasHit();
    const Ref<T> found = hit ? hit->GetComponentInParent<T>() : nullptr;
    return found == toIgnore ? nullptr : found;
  }
  /// The pad under the pointer or, over open ground, the nearest free one.
  Ref<MergeTurretBase> GetHitTurretBase() const;
  Ref<Object> HitBox() const;
  Vec3 getDrag3DPositon() const;
  Vec3 getMainCameraRayDir() const { return FingerRay().direction; }

  /// Plays the bin's swallowing animation; the delete confirmation ends with it too.
  void CloseTrash();

  /// The turret being dragged.
  Ref<MergeTurretInstance3D> _active;
  Ref<engine::Camera> Camera;
  /// The trash bin's hover glow is playing.
  bool DeleteButtonGruangPlaying = false;

 private:
  void OnFrame() override;
  void tryFindTurret();
  void TryClickTurretInstance(MergeTurretInstance3D& turret);
  void Drag();
  void ShowMergeHints(bool shown);
  void checkTrashState();
  void ShowTrashHover(bool hovered);
  void HandleChestTap();
  void UpdateSkillGauge();

  void HandleReleaseActiveInstance();
  bool TryHandleDropOn3dMerge();
  bool TryTrash();
  bool TryHandleDropOnWorldItem();
  bool TryHandleExChangeItem();
  void SnapBack();

  engine::Ray FingerRay() const;
  static Ref<Object> CanvasHit();
  template <class T, class Lookup>
  Ref<T> FirstHit(Ref<T> toIgnore, Lookup lookup) const {
    for (const engine::RayHit& hit : engine::RaycastAll(FingerRay())) {
      if (const Ref<T> found = (hit.GetObject().*lookup)(); found && found != toIgnore) return found;
    }
    return {};
  }

  Ref<Object> _activeInstanceContainer;
  Ref<Object> _activeItemOriginalContainer;
  Vec3 _activeItemOriginalPosition{0};
  /// The turret of equal level over which the device last vibrated.
  Ref<MergeTurretInstance3D> _CashVirbrt;
  /// A press on the battlefield has not been released yet.
  bool press = false;
  /// This release opened a question about the dragged turret.
  bool isDeleteUIOpen = false;
};

}  // namespace game
