#pragma once

#include "engine/canvas/sprite.h"
#include "tools/prelude.h"

namespace engine {
class Camera;
class ParticleSystem;
}  // namespace engine

namespace game {

class IMergeTurretInstance;

/// The scene's registry of the templates, colours and cameras that the battle shares. It must come before the maps in
/// the scene, since their pads build turrets as they are created.
class MeshList : public Component {
 public:
  static inline Ref<MeshList> Instance;

  static void Describe(Schema<MeshList>& schema);
  /// Notes the level whose skill is to be chosen and, with `popUpRecode`, opens the choice.
  static void SkillChooseUIShow2(int level, bool popUpRecode);

  /// Where a point of the battlefield appears on the canvas.
  Vec3 ToCanvas(const Vec3& worldPoint) const;

  // The chance of an extra upgrade after a merge.
  int MergeRandomUpdata() const;
  void UpdateAgain() const;
  static Routine WaitPlayerDecision(Ref<IMergeTurretInstance> otherInstance, int level);

  Ref<engine::Camera> uiCamera, mainCamera;

  // The board.
  /// The robots' bodies. Templates are inert already, so turrets are cloned straight from them.
  std::vector<Ref<Object>> ActorMeshList;
  /// A dropped turret returns to just above the last active one of these.
  std::vector<Ref<Object>> skillFlyBackPoint;
  /// How far above its pad a turret hovers.
  float flyHeight = 0;
  Ref<Object> boxPrefab, treasureChest;
  Ref<engine::ParticleSystem> BoxOpenParticle, OnMergeParticle, canMergeGlow;
  /// The landing dust ("the robot lands").
  Ref<engine::ParticleSystem> jijialuodi;
  Ref<engine::ParticleSystem> fireX2TurretParticle, coinX2TurretParticle;

  // Enemies.
  Ref<engine::ParticleSystem> slowParticleSys, PoisonParticleSys;
  Ref<Object> damageTextTemplate, damageTextParent;
  Color _poisonTextColor, _fireTextColor;

  // Badges over the turrets.
  Ref<Object> killIconParent, turretLevelTextTemplate, turretSkillImageTemplate;
  /// By `Skill::eType`.
  std::vector<engine::Sprite> SkillIcons;

  /// The crosshair's colours over the ground and over an enemy.
  Color cameraShootNormalColor, cameraShootAttackColor;
  /// The tutorial's spotlight.
  Ref<Object> mask;

 private:
  void OnCreate() override { Instance = this; }

  std::vector<int> randomNum = {1, 2, 3, 4, 5};
};

}  // namespace game
