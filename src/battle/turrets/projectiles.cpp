/*
 * Carries out the shots and beams that turrets and the main cannon send at enemies. A flying
 * projectile gets a Shot, starts a routine that moves it along a line or an arc, and on arrival
 * deals its damage or blasts the ground, then goes back to the pool. A beam instead stays between
 * two objects, is drawn anew every frame and deals damage on a timer. It needs a turret, both ends
 * and a living target before it shows and ticks. The impact effect and the skill projectiles come
 * from pools too, so state left by an earlier use has to be cleared.
 */
#include "battle/turrets/projectiles.h"

#include "battle/effects/pooled_effects.h"
#include "battle/enemies/damageable.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/merge_enemy.h"
#include "battle/skills/skill_console.h"
#include "battle/skills/skill_system.h"
#include "battle/turrets/merge_turret.h"
#include "core/progress/merge_progress.h"
#include "engine/particles/particle_system.h"
#include "engine/render/line_renderer.h"
#include "tools/tweens/fast_tween.h"

namespace game {
namespace {

constexpr float kLongestFlightSeconds = 5;
constexpr float kCannonBlastRadius = 10;
constexpr float kCannonShotSpeed = 150;
/// An arc's centre lies this far below the middle of its chord.
constexpr float kArcDepth = 5;
constexpr float kLaunchPitch = -70;
constexpr float kLandingPitch = 90;

}  // namespace

// Parallel, opposite or zero vectors have no cross product to turn about, so they blend in a
// straight line. Otherwise the direction turns while the length blends apart from it: from (2, 0,
// 0) to (0, 0, 4), halfway lies at 45 degrees with length 3.
Vec3 SphericalBlend(const Vec3& from, const Vec3& to, float t) {
  const Vec3 axis = glm::cross(from, to);
  if (engine::Normalized(axis) == Vec3(0)) return engine::Lerp(from, to, t);
  const Quat turn = engine::AngleAxis(engine::AngleBetween(from, to) * engine::Clamp01(t), axis);
  return turn * engine::Normalized(from) * engine::Lerp(glm::length(from), glm::length(to), t);
}

// The fields not named here keep their defaults, so the shot flies straight, at an even pace and
// without a skill. Without a target object there is no damageable either, and Arrive then treats
// it as a landing on the ground.
Shot Shot::FromCannon(const Vec3& origin, const Vec3& target, Ref<Object> targetTransform, float damage) {
  return {.origin = origin,
          .target = target,
          .targetTransform = targetTransform,
          .targetDamageable = targetTransform ? targetTransform->GetComponent<Damageable>() : nullptr,
          .damage = damage,
          .projectileSpeed = kCannonShotSpeed,
          .turrutLevel = MergeProgress::Instance().HighestUpgradeLevel(),
          .zhupao = true};
}

void ProjectileFxBase::Describe(Schema<ProjectileFxBase>& schema) {
  schema.Field("_impactFxPrefab", &ProjectileFxBase::_impactFxPrefab);
}

void ProjectileFxBase::playEffect(Ref<Object> aimPoint, const Quat& rotation) const {
  if (!_impactFxPrefab) return;
  const Ref<PooledParticleSystem> impact = TakeFromPool(_impactFxPrefab);
  // The height comes from the effect, not from the enemy. An effect without that component plays
  // where the projectile is, even when an aim point is given.
  const Ref<EffectHeightMonster> onEnemy = aimPoint ? impact->GetComponent<EffectHeightMonster>() : nullptr;
  impact->GetObject().SetPosition(onEnemy ? PointOnEnemy(*aimPoint, onEnemy->height) : Position());
  impact->GetObject().SetRotation(rotation);
  impact->Play();
}

void ProjectileFx::Describe(Schema<ProjectileFx>& schema) {
  schema.Base<ProjectileFxBase>().Field("isWuRenji", &ProjectileFx::isWuRenji);
}

void ProjectileFx::Fire(Shot shot) {
  Object& object = GetObject();
  object.SetPosition(shot.origin);
  object.SetForward(shot.target - shot.origin);
  object.SetActive(true);
  // Trails are cleared after the move to the origin, or a reused projectile would draw a streak
  // from where it was last.
  for (const auto& trail : object.GetComponentsInChildren<engine::TrailRenderer>()) trail->Clear();
  parseTime = 0;
  // A turret's damage holds the boost already, so under it a projectile hits four times as hard.
  shot.damage *= FireBoostFactor();
  // The boost shortens the flight as well: a cannon shot over 75 units takes 0.5 seconds, and 0.25
  // at double speed.
  shot.projectileSpeed *= FireBoostFactor();
  StartRoutine(Fly(std::move(shot)));
}

void ProjectileFx::OnFrame() {
  parseTime += Time::RealDelta();
  // The limit counts real time, even for a projectile that flies on game time.
  if (parseTime > kLongestFlightSeconds) Recycle();
}

// The shot is taken by value so that it lives in the routine across the wait, since the callback
// holds it by reference. Changes that Place makes to it are thus seen by later steps and by
// Arrive. The duration is fixed at launch: a target that moves away is still reached on time, by a
// faster flight.
Routine ProjectileFx::Fly(Shot shot) {
  const float seconds = glm::distance(shot.origin, shot.target) / shot.projectileSpeed;
  const tools::FastTween::Progress<float> place = [&](float t) {
    Place(shot, shot.progressionCurve.Keys().empty() ? t : shot.progressionCurve.Evaluate(t));
  };
  co_await tools::FastTween::Tween(0.0f, 1.0f, seconds, unscaleTime, place);
  Arrive(shot);
  Recycle();
}

void ProjectileFx::Place(Shot& shot, float progress) {
  // Once the enemy is dead, its last position becomes the fixed target and the object is let go,
  // so this happens once. The damageable stays set, which makes Arrive show the impact without
  // dealing damage or blasting the ground.
  if (shot.targetDamageable && !shot.targetDamageable->IsAlive() && shot.targetTransform) {
    shot.target = std::exchange(shot.targetTransform, nullptr)->Position();
  }
  if (!shot.isSlerped) {
    const Ref<MergeEnemy> enemy =
        shot.targetTransform && shot.targetDamageable ? shot.targetDamageable->GetComponent<MergeEnemy>() : nullptr;
    // Each step blends from the origin to where the enemy is now, so the path bends after it and
    // ends on it at progress 1.
    return GetObject().SetPosition(
        engine::Lerp(shot.origin, enemy ? enemy->AimTransform()->Position() : shot.target, progress));
  }
  const Vec3 end = shot.targetTransform ? PointOnEnemy(*shot.targetTransform, 1) : shot.target;
  // The path turns about a centre below the chord. For ends 10 apart on level ground the radius is
  // the root of 5² + 5², about 7.07, so the arc rises about 2.07 above the chord.
  const Vec3 centre = (shot.origin + end) / 2.0f - engine::kUp * kArcDepth;
  const float yaw = std::atan2(end.x - shot.origin.x, end.z - shot.origin.z) * engine::kRadiansToDegrees;
  GetObject().SetPosition(centre + SphericalBlend(shot.origin - centre, end - centre, progress));
  // The pitch follows the progress and not the path: halfway it is 10 degrees.
  GetObject().SetLocalEuler({engine::Lerp(kLaunchPitch, kLandingPitch, progress), yaw, 0});
}

void ProjectileFx::Arrive(const Shot& shot) {
  const Quat facingBack = engine::LookRotation(-engine::kForward);
  if (shot.targetDamageable) {
    playEffect(shot.targetTransform,
               MergeProgress::Instance().getSkill(shot.turrutLevel) ? engine::kNoRotation : facingBack);
    // The enemy may have died during the flight, in which case only the effect is played.
    if (shot.targetDamageable->IsAlive()) {
      shot.targetDamageable->Damage(shot.damage, GetObject().Forward(), shot.turrutLevel, shot.bskill);
    }
    return;
  }
  // A landing on the ground either spreads the skill or blasts, never both; the skill goes first.
  // The splash factor is rolled anew for each enemy in range.
  if (shot.bskill) {
    SkillSystem::SpreadAt(Position(), shot.turrutLevel);
  } else if (shot.zhupao) {
    for (const Ref<MergeEnemy>& enemy : MergeEnemyManager::getEnemyList(Position(), kCannonBlastRadius)) {
      enemy->GetDamageable().justDamage(shot.damage * SplashRoll());
    }
  }
  playEffect(nullptr, facingBack);
}

void ProjectileFxLinear::Fire(Shot shot) {
  _targetDamageable = shot.targetDamageable;
  DrawLine(shot.origin, shot.target);
}

void ProjectileFxLinear::setFromTO(Ref<Object> from, Ref<Object> to) {
  currentPos_Turret = from;
  currentPos_zombie = to;
  // Set before the redraw, because setFromTO2 draws nothing while the beam is stopped. For the
  // same reason a stopped beam must get its ends before setTargetDamageAble, which ignores the
  // call until then.
  ready = true;
  setFromTO2(from, to);
}

void ProjectileFxLinear::setFromTO2(Ref<Object> from, Ref<Object> to) {
  GetObject().SetPosition(from->Position());
  if (!ready) return;
  DrawLine(from->Position(), to->Position());
  playEffect(to, engine::kNoRotation);
}

void ProjectileFxLinear::setTargetDamageAble(Ref<Damageable> damageable) {
  if (ready) _targetDamageable = damageable;
}

void ProjectileFxLinear::DrawLine(const Vec3& from, const Vec3& to) {
  GetObject().SetPosition(from);
  for (const auto& line : GetObject().GetComponentsInChildren<engine::LineRenderer>()) line->positions = {from, to};
}

void ProjectileFxLinear::hide() {
  for (const auto& line : GetObject().GetComponentsInChildren<engine::LineRenderer>()) line->positions.clear();
}

void ProjectileFxLinear::damage(float value) {
  // A dead target stops the beam until setFromTO is called again. Level 0 and no skill go with the
  // hit.
  if (!_targetDamageable || !_targetDamageable->IsAlive()) return stop();
  _targetDamageable->Damage(value, GetObject().Forward(), 0, false);
}

void ProjectileFxLinear::OnDisable() {
  hide();
  // Without a turret HasLiveEnds fails, so a reused beam stays hidden until setTurret is called.
  turret = nullptr;
  parseTime = 0;
}

bool ProjectileFxLinear::HasLiveEnds() const {
  return turret && turret->GetObject().IsActive() && currentPos_zombie && currentPos_zombie->IsActive() &&
         _targetDamageable && _targetDamageable->IsAlive();
}

void ProjectileFxLinear::OnFrame() {
  // The timer stands still while an end is missing, so a gap between targets delays the next hit
  // but does not reset the count.
  if (!HasLiveEnds()) return hide();
  // Both ends move, so a beam that is shown is drawn anew each frame.
  ready ? DrawLine(currentPos_Turret->Position(), currentPos_zombie->Position()) : hide();
  if (parseTime > 1) {
    parseTime = 0;
    Tick();
  }
  parseTime += Time::Delta();
}

// While the turret's skill animation plays, the skill spreads from the beam's start in place of
// the damage. Otherwise a turret with 40 damage per second deals 40, or 80 with a double bullet.
// The redraw comes last, so a beam that damage() has just stopped plays no impact.
void ProjectileFxLinear::Tick() {
  const Ref<SkillConsle> console = turret->GetComponent<SkillConsle>();
  if (console && console->isPlayingSkillAnimation) return SkillSystem::SpreadAt(Position(), turret->Level());
  damage(turret->DamagePerSecond() * (isDoubleBullet ? 2 : 1));
  setFromTO2(currentPos_Turret, currentPos_zombie);
}

void ZidanGlobalPrefabs::Describe(Schema<ZidanGlobalPrefabs>& schema) {
  schema.Field("ZidanPoison", &ZidanGlobalPrefabs::ZidanPoison)
      .Field("ZidanFire", &ZidanGlobalPrefabs::ZidanFire)
      .Field("ZidanThrund", &ZidanGlobalPrefabs::ZidanThrund)
      .Field("ZidanCoin", &ZidanGlobalPrefabs::ZidanCoin)
      .Field("ZidanIce", &ZidanGlobalPrefabs::ZidanIce)
      .Field("iceHits", &ZidanGlobalPrefabs::iceHits)
      .Field("thunderHit", &ZidanGlobalPrefabs::thunderHit)
      .Field("fireHit", &ZidanGlobalPrefabs::fireHit)
      .Field("coinHit", &ZidanGlobalPrefabs::coinHit);
}

Ref<ProjectileFxBase> ZidanGlobalPrefabs::TakeSkillShot(Skill::eType type) const {
  // The type's number is the index, so this order must match that of Skill::eType. A number past
  // the end throws.
  const std::array<ZiDan, Skill::kTypeCount> byType = {ZidanPoison, ZidanFire, ZidanThrund, ZidanCoin, ZidanIce};
  return TakeFromPool(byType.at(static_cast<size_t>(type)));
}

}  // namespace game
