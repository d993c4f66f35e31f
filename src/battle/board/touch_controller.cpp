/*
 * Polls the pointer each frame and carries one turret at a time from pick-up to drop. While
 * `_active` is empty, a held pointer looks for a turret under it; once it is set, Drag() moves
 * that turret, updates merge hints and bin, and hands over to the release handler. Drops end in a
 * merge, a deletion, a move, a swap or a return, and charge travels along with moves and swaps.
 * Popups that need an answer leave the turret hidden on its old pad meanwhile. Pads, turrets,
 * chests and the drag surface are found by raycasts.
 */
#include "battle/board/touch_controller.h"

#include "battle/board/chests.h"
#include "battle/board/slot_containers.h"
#include "battle/board/trash_bin.h"
#include "battle/board/turret_instance.h"
#include "battle/board/turret_pad.h"
#include "battle/mesh_list.h"
#include "battle/skills/skill_console.h"
#include "battle/turrets/merge_turret.h"
#include "core/boot/game_main.h"
#include "core/boot/level_switch.h"
#include "core/data/common.h"
#include "core/economy/treasure_chest_control.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/event_system.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "sdk/haptics.h"
#include "ui/forms/form_base.h"
#include "ui/screens/trash_screens.h"
#include "ui/tutorial/tips.h"
#include "ui/tutorial/tutorial_manager.h"

namespace game {
namespace {

using engine::Input;

DeleteButton3dAnimatorsPlayer& TrashBin() { return *LevelSwitch::instance->currentLevel->deleteButtonAnimPlayer; }

// Yields 0 for an empty pad and for a turret without a console, so callers can carry the result
// over without checking.
float ChargeOn(const MergeTurretBase& pad) {
  const Ref<SkillConsle> console = pad.ActiveTurret ? pad.ActiveTurret->GetComponent<SkillConsle>() : nullptr;
  return console ? console->cashTime : 0;
}

// The pad must hold a turret here; only the console may be absent.
void SetChargeOn(const MergeTurretBase& pad, float charge) {
  if (const Ref<SkillConsle> console = pad.ActiveTurret->GetComponent<SkillConsle>()) console->cashTime = charge;
}

/// A turret that waits, hidden, for the answer to a question is out of play, like one in a chest.
bool IsInPlay(const MergeTurret& turret) { return turret.GetObject().IsActive() && !turret.Instance().IsInChest(); }

// Starts from 1, so an empty board still has a highest level, and leaves out turrets that are
// still in chests.
int HighestLevelOnBoard() {
  int highest = 1;
  for (const auto& [index, slot] : MergeProgress::Instance().InventoryData) {
    if (!slot.IsInChest) highest = std::max(highest, slot.Level);
  }
  return highest;
}

}  // namespace

void Merge3DTouchController::Describe(Schema<Merge3DTouchController>& schema) {
  schema.Field("_activeInstanceContainer", &Merge3DTouchController::_activeInstanceContainer);
  schema.Field("Camera", &Merge3DTouchController::Camera);
}

void Merge3DTouchController::OnFrame() {
  // A finger on a popup or a button must not reach the board behind it.
  const bool onBattlefield = Input::PointerHeld() && !_active && !engine::EventSystem::IsPointerOverUi();
  // Tested while the pointer is held, not just when it goes down, so a finger that slides onto a
  // turret picks it up as well.
  if (onBattlefield) tryFindTurret();
  if (_active) Drag();

  // Remembers where the press began, because `onBattlefield` is already false in the frame of the
  // release.
  if (Input::PointerPressed()) press = onBattlefield;
  if (Input::PointerReleased() && std::exchange(press, false)) HandleChestTap();
  UpdateSkillGauge();
}

void Merge3DTouchController::tryFindTurret() {
  const Ref<MergeTurretInstance3D> turret = GetHitGraphic<MergeTurretInstance3D>();
  // The owner has to be checked first, since IsInChest() reads the owner's data. Chests are not
  // dragged; they wait for a tap.
  if (turret && turret->Owner && !turret->IsInChest()) TryClickTurretInstance(*turret);
}

void Merge3DTouchController::TryClickTurretInstance(MergeTurretInstance3D& turret) {
  constexpr float kAboveReturnPoint = 0.2f;
  // A doomed object still exists until the end of the frame and could be hit, and a turret that is
  // merging by itself must not be pulled away.
  if (turret.Turret().autoMergeing || turret.GetObject().IsDoomed()) return;
  _active = turret;
  turret.OnDragStart();

  Object& object = turret.GetObject();
  // Parent and local position have to be noted before SetParent() below moves the turret into the
  // drag container. SnapBack() needs both.
  _activeItemOriginalContainer = object.Parent();
  for (const Ref<Object>& point : MeshList::Instance->skillFlyBackPoint) {
    if (!point->IsActive()) continue;
    _activeItemOriginalPosition = object.LocalPosition();
    _activeItemOriginalPosition.y = point->Position().y + kAboveReturnPoint;
  }
  object.SetParent(_activeInstanceContainer);
}

void Merge3DTouchController::Drag() {
  MergeTurret& turret = _active->Turret();
  // `isTouchFly` doubles as the mark of the first dragged frame, so the hints are worked out once
  // per drag.
  if (!std::exchange(turret.isTouchFly, true)) ShowMergeHints(true);
  turret.GetObject().SetPosition(getDrag3DPositon());

  if (!Input::PointerHeld()) {
    turret.isTouchFly = false;
    // Must come before the release handler, which clears `_active`; ShowMergeHints() reads the
    // dragged turret's owner.
    ShowMergeHints(false);
    return HandleReleaseActiveInstance();
  }
  const Ref<MergeTurretInstance3D> hovered = GetHitGraphic(_active);
  // Anything but a turret of equal level clears the memory, so coming back to the same one
  // vibrates again, while resting on it vibrates once. The bin is looked at only in this branch.
  if (!hovered || hovered->Level() != _active->Level()) {
    _CashVirbrt = nullptr;
    checkTrashState();
  } else if (std::exchange(_CashVirbrt, hovered) != hovered) {
    sdk::Haptic();
  }
}

// Hiding goes over all slots of the board, not just matching ones, so no glow stays on a pad whose
// turret changed during the drag.
void Merge3DTouchController::ShowMergeHints(bool shown) {
  const Ref<MergeTurretBase> own = _active->Owner->Pad();
  for (const Ref<MergeTurretButtonUi>& slot : MergeTurretContainerManager::instance()->Buttons()) {
    const Ref<MergeTurretBase> pad = slot->Pad();
    const bool matches = pad != own && !slot->Data.IsInChest && pad->ActiveTurret && pad->Level == own->Level;
    shown&& matches ? pad->ShowCanMergeParticle() : pad->hideCanmergeParticle();
  }
}

void Merge3DTouchController::checkTrashState() { ShowTrashHover(static_cast<bool>(GetHitGraphic<DeleteButton>())); }

void Merge3DTouchController::ShowTrashHover(bool hovered) {
  DeleteButton3dAnimatorsPlayer& bin = TrashBin();
  bin.ShowImage(!hovered);
  hovered ? bin.open() : bin.justClose();
  // Runs for each frame of hovering, so the glow is touched only when the state changes; otherwise
  // it would be started over and over.
  if (std::exchange(DeleteButtonGruangPlaying, hovered) != hovered) bin.ShowGlow(hovered);
}

void Merge3DTouchController::CloseTrash() {
  DeleteButton3dAnimatorsPlayer& bin = TrashBin();
  // The flag is reset here and not through ShowTrashHover(), which would shut the lid at once and
  // spoil the swallowing movement. Without the reset the next hover would not start the glow.
  DeleteButtonGruangPlaying = false;
  bin.ShowGlow(false);
  bin.PlayBurst();
  bin.close([&bin] { bin.ShowImage(true); });
}

void Merge3DTouchController::HandleChestTap() {
  // The chest's collider sits on a direct child of the turret object, hence the step to the
  // parent.
  const Ref<Object> box = HitBox() ? HitBox() : TreasureChestControl::HitBox();
  const Ref<MergeTurretInstance3D> turret = box ? box->Parent()->GetComponent<MergeTurretInstance3D>() : nullptr;
  if (!turret || !turret->IsInChest()) return;
  // A slot that carries this component holds a package chest, which is handed to its own control
  // instead of being opened on the spot.
  if (turret->Owner->GetComponent<DeleteTreasureChest>()) return TreasureChestControl::instance->GetTreasureChest();
  sdk::Haptic();
  turret->SetIsInChest(false);
}

void Merge3DTouchController::UpdateSkillGauge() {
  const Ref<Object> gauge = GameMain::instance() ? GameMain::instance()->skillTip : nullptr;
  if (!gauge) return;
  const bool dragged = _active && _active->Turret().isTouchFly;
  const Ref<SkillConsle> console = dragged ? _active->GetComponent<SkillConsle>() : nullptr;
  gauge->SetActive(console && console->skillready);
  // Past this line `_active` is known to be set, since the gauge is only switched on for a dragged
  // turret with a ready skill.
  if (!gauge->IsActiveSelf()) return;
  // Half the cast distance gives half of full speed; twice the distance is capped at full speed.
  const float reach = _active->Turret().DistanceAheadOfPad() / MergeTurret::kCastDistance;
  gauge->GetComponent<SkillGuide>()->speed = std::min(1.0f, reach) * SkillGuide::kFullSpeed;
}

void Merge3DTouchController::HandleReleaseActiveInstance() {
  // Cleared first because TryTrash(), reached through the next call, sets it when it opens a
  // question.
  isDeleteUIOpen = false;
  if (TryHandleDropOn3dMerge()) {
    _active->GetObject().Destroy();
  } else if (isDeleteUIOpen || MergeUpgradePlus::singleton->IsWaiting()) {
    // A pending question or merge offer ends the drop: the turret goes home, and neither a move
    // nor a swap is tried, so the slot it came from still holds when the answer arrives.
    SnapBack();
  } else {
    // Shuts the bin again when it was hovered but refused the turret.
    ShowTrashHover(false);
    if (!TryHandleDropOnWorldItem() && !TryHandleExChangeItem()) SnapBack();
  }
  _active = nullptr;
  if (TutorialManager::instance) TutorialManager::instance->CheckGuide();
}

bool Merge3DTouchController::TryHandleDropOn3dMerge() {
  Ref<MergeTurretInstance3D> other = GetHitGraphic(_active);
  // A hit on the pad counts as a hit on its turret, but only for an equal level that is in play.
  // Otherwise `other` stays empty and the drop goes on to the bin, then to a move or swap.
  if (const Ref<MergeTurretBase> pad = other ? nullptr : GetHitTurretBase(); pad && pad->ActiveTurret) {
    MergeTurretInstance3D& standing = pad->ActiveTurret->Instance();
    if (_active != &standing && standing.Level() == _active->Level() && IsInPlay(*pad->ActiveTurret)) other = standing;
  }
  if (!other) return GetHitGraphic<DeleteButton>() && TryTrash();
  // Two turrets of level 44 can still make 45; two of level 45 fail here and are then tried as a
  // swap.
  return _active->Level() <= MergeTurretInstance3D::kHighestMergingLevel &&
         _active->TryHandleDroppedOnOtherInstance(other);
}

// False means either refused or waiting for an answer; `isDeleteUIOpen` tells the caller which.
// True makes the caller destroy the dragged object.
bool Merge3DTouchController::TryTrash() {
  constexpr int kLevelsWorthAsking = 3;
  const int level = _active->Level();
  const int highest = HighestLevelOnBoard();
  const auto waitForAnswer = [this] {
    isDeleteUIOpen = true;
    _active->GetObject().SetActive(false);
    return false;
  };
  if (FormDeletAD::IsDue(level)) {
    FormDeletAD::Offer(*_active);
    return waitForAnswer();
  }
  if (level == highest) return false;

  const bool aboveBuilder = Common::CM_UseBuilder && level > MergeProgress::Instance().builderLevel();
  // With a highest level of 12, levels 9 to 11 ask first and 12 itself was refused above. Level 8
  // goes at once, unless the builder is in use and stands below 8.
  if (level >= highest - kLevelsWorthAsking || aboveBuilder) {
    FormDeletCheck::willDelete = _active;
    FormBase::ShowForm("FormDeletCheck");
    return waitForAnswer();
  }
  _active->SetLevel(0, false, false);
  CloseTrash();
  return true;
}

bool Merge3DTouchController::TryHandleDropOnWorldItem() {
  const Ref<MergeTurretBase> target = GetHitTurretBase();
  if (!target || target->ActiveTurret) return false;

  const Ref<MergeTurretBase> source = _active->Owner->Pad();
  // Level and charge are read before the source lets go: changeAssign() empties the slot that
  // Level() reads and clears the turret that ChargeOn() asks.
  const int level = _active->Level();
  const float charge = ChargeOn(*source);
  // Passing false keeps the object alive, because the target takes over this same turret in the
  // next line.
  source->changeAssign(nullptr, false);
  target->changeAssign(_active, true);
  target->Slot().Set(level, false, target->Id(), false);
  // Comes after the slot change, which rebuilds the turret; a charge set earlier would be lost
  // with the old one. For the same reason the landing is played on the pad's turret and not on
  // `_active`.
  SetChargeOn(*target, charge);
  target->ActiveTurret->Instance().PlayLanding();
  return true;
}

// Swaps levels and charges, not objects: both slots are rewritten and both pads build new turrets.
// The old ones, the dragged one included, go with that, so nothing has to snap back.
bool Merge3DTouchController::TryHandleExChangeItem() {
  const Ref<MergeTurretBase> source = _active->Owner->Pad();
  const Ref<MergeTurretBase> target = GetHitTurretBase();
  if (!target || target == source || !target->ActiveTurret || !IsInPlay(*target->ActiveTurret)) return false;

  const auto place = [](MergeTurretBase& pad, int level, float charge) {
    pad.Slot().Set(level, true, pad.Id(), false);
    pad.init();
    SetChargeOn(pad, charge);
    pad.ActiveTurret->Instance().PlayLanding();
  };
  // Saved before the first place() overwrites them. Dropping a level 5 on a level 8 writes 5 to
  // the target, then the saved 8 to the source.
  const int targetLevel = target->Slot().Data.Level;
  const float targetCharge = ChargeOn(*target);
  place(*target, _active->Level(), ChargeOn(*source));
  place(*source, targetLevel, targetCharge);
  return true;
}

void Merge3DTouchController::SnapBack() {
  _active->OnDragEnd();
  // The parent comes first, as the stored position is relative to it.
  _active->GetObject().SetParent(_activeItemOriginalContainer);
  _active->GetObject().SetLocalPosition(_activeItemOriginalPosition);
  _active->PlayLanding();
}

// The slot keeps its level but becomes available and loses its pad id. When no pad has the saved
// id, nothing changes.
void Merge3DTouchController::ReturnTurretToUI(IMergeTurretInstance& clickedInstance) {
  MergeTurretButtonUi& slot = *clickedInstance.Owner;
  const Ref<MergeTurretBase> pad = TurretManager::instance()->GetTurretById(slot.Data.TurretId.value_or(""));
  if (!pad) return;
  // A saved id that names another pad must not cost that pad its turret.
  if (pad == slot.Pad()) pad->AssignTurret(0);
  slot.Set(slot.Data.Level, true, std::nullopt, false);
}

engine::Ray Merge3DTouchController::FingerRay() const { return Camera->ScreenRay(Input::PointerPosition()); }

Ref<Object> Merge3DTouchController::CanvasHit() { return engine::EventSystem::ObjectAt(Input::PointerPosition()); }

// A direct hit returns the pad even when occupied, which swapping relies on. The search by
// distance skips occupied and disabled pads and those 1000 or more units away, so the result can
// be empty.
Ref<MergeTurretBase> Merge3DTouchController::GetHitTurretBase() const {
  const auto hit = engine::Raycast(FingerRay(), engine::MaskOf("Ground"));
  if (!hit) return {};
  if (const Ref<MergeTurretBase> pad = hit->GetObject().GetComponent<MergeTurretBase>()) return pad;

  Ref<MergeTurretBase> nearest;
  float nearestDistance = 1000;
  for (const Ref<MergeTurretBase>& pad : TurretManager::instance()->Turretbases()) {
    const float distance = glm::distance(pad->Position(), hit->point);
    if (pad->ActiveTurret || !pad->IsActiveAndEnabled() || distance >= nearestDistance) continue;
    nearest = pad;
    nearestDistance = distance;
  }
  return nearest;
}

Ref<Object> Merge3DTouchController::HitBox() const {
  const auto hit = engine::Raycast(FingerRay(), engine::MaskOf("Box"));
  return hit ? &hit->GetObject() : nullptr;
}

Vec3 Merge3DTouchController::getDrag3DPositon() const {
  constexpr float kOutOfSight = 1e9f;
  if (const auto hit = engine::Raycast(FingerRay(), engine::MaskOf("Drag3D"))) return hit->point;
  engine::LogInfo("getDrag3DPositon : hits.Length == 0");
  // Where the ray misses the drag surface, the turret is put far overhead until the pointer finds
  // the surface again.
  return engine::kUp * kOutOfSight;
}

}  // namespace game
