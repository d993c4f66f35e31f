/*
 * Binds the scene's values to the registry's fields, maps battlefield points to the canvas and
 * handles the extra upgrade that a merge can bring. UpdateAgain makes the draw and, on a win,
 * calls on ExtraUpdata; WaitPlayerDecision watches that offer frame by frame and raises the turret
 * once it is ready. Both go through the shared ExtraUpdata::instance, which must exist by then.
 */
#include "battle/mesh_list.h"

#include "battle/board/turret_instance.h"
#include "battle/skills/skill_choice.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "ui/screens/merge_offers.h"
#include "ui/screens/skill_roll.h"

namespace game {

void MeshList::Describe(Schema<MeshList>& schema) {
  schema.Field("uiCamera", &MeshList::uiCamera)
      .Field("mainCamera", &MeshList::mainCamera)
      .Field("ActorMeshList", &MeshList::ActorMeshList)
      .Field("skillFlyBackPoint", &MeshList::skillFlyBackPoint)
      .Field("flyHeight", &MeshList::flyHeight)
      .Field("boxPrefab", &MeshList::boxPrefab)
      .Field("treasureChest", &MeshList::treasureChest)
      .Field("BoxOpenParticle", &MeshList::BoxOpenParticle)
      .Field("OnMergeParticle", &MeshList::OnMergeParticle)
      .Field("canMergeGlow", &MeshList::canMergeGlow)
      .Field("jijialuodi", &MeshList::jijialuodi)
      .Field("fireX2TurretParticle", &MeshList::fireX2TurretParticle)
      .Field("coinX2TurretParticle", &MeshList::coinX2TurretParticle)
      .Field("slowParticleSys", &MeshList::slowParticleSys)
      .Field("PoisonParticleSys", &MeshList::PoisonParticleSys)
      .Field("damageTextTemplate", &MeshList::damageTextTemplate)
      .Field("damageTextParent", &MeshList::damageTextParent)
      .Field("_poisonTextColor", &MeshList::_poisonTextColor)
      .Field("_fireTextColor", &MeshList::_fireTextColor)
      .Field("killIconParent", &MeshList::killIconParent)
      .Field("turretLevelTextTemplate", &MeshList::turretLevelTextTemplate)
      .Field("turretSkillImageTemplate", &MeshList::turretSkillImageTemplate)
      .Field("SkillIcons", &MeshList::SkillIcons)
      .Field("cameraShootNormalColor", &MeshList::cameraShootNormalColor)
      .Field("cameraShootAttackColor", &MeshList::cameraShootAttackColor)
      .Field("mask", &MeshList::mask)
      .Field("randomNum", &MeshList::randomNum);
}

void MeshList::SkillChooseUIShow2(int level, bool popUpRecode) {
  // Set even when nothing opens, and before the form does, because SkillSelect::select stores the
  // chosen skill under this level.
  SkillSelect::selectLevel = level;
  if (popUpRecode) FormSkillRolling::Open(level);
}

Vec3 MeshList::ToCanvas(const Vec3& worldPoint) const { return {Vec2(mainCamera->WorldToScreen(worldPoint)), 0}; }

int MeshList::MergeRandomUpdata() const {
  return randomNum.at(engine::Random().Range(0, static_cast<int>(randomNum.size())));
}

void MeshList::UpdateAgain() const {
  constexpr int kHighestLosingDraw = 2;
  // With the default list of 1 to 5, the entries 3, 4 and 5 win and 1 and 2 lose; repeating a
  // number in the list shifts the odds.
  if (MergeRandomUpdata() > kHighestLosingDraw) ExtraUpdata::instance->UpdataAgainUI();
}

Routine MeshList::WaitPlayerDecision(Ref<IMergeTurretInstance> otherInstance, int level) {
  // Ends at once if the offer is not on screen, and without an upgrade if it closes before `ready`
  // is set.
  while (ExtraUpdata::instance->mainUI->IsActiveSelf()) {
    if (ExtraUpdata::instance->ready) {
      // Counts from the `level` passed in, not the turret's present one, so a second pass would
      // set the same level. A turret that is gone is skipped, but the offer still closes.
      if (otherInstance) otherInstance->SetLevel(level + 1, true, false);
      ExtraUpdata::instance->CloseUI();
    }
    co_await engine::NextFrame();
  }
}

}  // namespace game
