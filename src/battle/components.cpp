/*
 * Hands the battle's component types to engine::Register, grouped as board, turrets, enemies,
 * skills and effects. The headers above supply the definitions of the types named as template
 * arguments. The function holds no state and takes no branch, so it works as a plain list: a new
 * battle component needs its header included here and its name added to a group.
 */
#include "battle/components.h"

#include "battle/board/auto_play.h"
#include "battle/board/board_slot.h"
#include "battle/board/buy_button.h"
#include "battle/board/chests.h"
#include "battle/board/slot_containers.h"
#include "battle/board/touch_controller.h"
#include "battle/board/trash_bin.h"
#include "battle/board/turret_instance.h"
#include "battle/board/turret_pad.h"
#include "battle/effects/animation_events.h"
#include "battle/effects/emoji.h"
#include "battle/effects/hit_flash.h"
#include "battle/effects/idle_motions.h"
#include "battle/effects/pooled_effects.h"
#include "battle/effects/scene_effects.h"
#include "battle/effects/shakes.h"
#include "battle/enemies/damageable.h"
#include "battle/enemies/difficulty.h"
#include "battle/enemies/enemy_animation.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/enemy_path.h"
#include "battle/enemies/merge_enemy.h"
#include "battle/enemies/route_graph.h"
#include "battle/mesh_list.h"
#include "battle/skills/buff_manager.h"
#include "battle/skills/skill_badges.h"
#include "battle/skills/skill_choice.h"
#include "battle/skills/skill_console.h"
#include "battle/turrets/abilities.h"
#include "battle/turrets/animator_player.h"
#include "battle/turrets/cannon_button.h"
#include "battle/turrets/fire_effects.h"
#include "battle/turrets/main_cannon.h"
#include "battle/turrets/merge_turret.h"
#include "battle/turrets/projectiles.h"
#include "battle/turrets/turret_builder.h"

namespace game {

// The entries are types, so a misspelt one stops the build. One that is left out is just not
// registered here, and nothing in this function reports it.
void RegisterBattleComponents() {
  using engine::Register;
  // SkillEmoji, EmojiManager and AnimatonEventPlayParticle, registered below, read
  // MeshList::Instance when they run.
  Register<MeshList>();

  // The board.
  Register<MergeTurretButtonUi, MergeTurretBase, TurretManager, MergeTurretContainerManager, MergeTurretContainerUi,
           Merge3DTouchController, MergeUpgradePlus, BuyTurretButton, UIAutoPlay, DeleteButton,
           DeleteButton3dAnimatorsPlayer, GroundChest>();

  // Turrets and what they shoot.
  Register<MergeTurret, TurretBuilder, ShootBuildBase, AnimatorPlayer, WeaponInvokeAnimator,
           MergeTurretProjectileEffect, GattlingMergeMergeTurretFireEffectBase, ProjectileFx, ProjectileFxLinear,
           ZidanGlobalPrefabs>();
  // Still the turrets' group; splitting it over two calls does not change which types get
  // registered.
  Register<CameraShoot, zhunxinDrag, ZhunXinRotator, zhupaostart, WrShoot, Projectile, FireballActiveAbility,
           AbilityButton>();

  // Enemies.
  Register<MergeEnemyManager, IntoBossBtn, MergeEnemy, EnemyAnimation, Damageable, AutoHealDamagable, EnemyPath,
           EnemyPathes, PathPoint, PathPointsController, LevelController, ChooseEnemyManager, DifficultyManager,
           EnqueueForSeconds>();

  // Skills.
  Register<BuffManager, SkillSelect, Rota, adRestSkill, RVSkill, ShowSkillReset, SkillShield, SkillSettingUI,
           TowerSkillUI>();

  // Effects.
  Register<PooledParticleSystem, HitFlash, EffectHeightMonster, EmojiManager, SkillEmoji, Shakeable, quorinShakeCamera,
           CameraShake, AnimatonEvent, AnimatonEventPlayParticle>();
  // These come from idle_motions.h and scene_effects.h. A nested type such as
  // particleColorChangerMaster::colorChange is no component and stays out of the list.
  Register<HoverMovement, MoveAhead, RotatePingPong, RotateY, ArrowAnimatorFx, LightAnimaton, LightTransient,
           WeatherControl, DotProductAlpha, TrailReseter, FangLiHua, JieSuoDie, weiqis, particleColorChangerMaster>();
}

}  // namespace game
