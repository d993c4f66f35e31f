/*
 * Moves an enemy as a fraction of its lane's length and shows what hits do to it. On creation
 * `init` takes lane and direction from the wave manager; from then on `OnFrame` updates freeze and
 * poses, advances `_location`, and either sets `TargetLocation` or handles the lane's end. The
 * object itself is placed here only on entry. Skill hits come in through `playHit2` and keep their
 * pooled effects in `_hitEffects` until these are stopped. A killed enemy goes through `OnDied`
 * and stays as a corpse for a while, whereas `Clear` removes one without a kill.
 */
#include "battle/enemies/merge_enemy.h"

#include "battle/effects/pooled_effects.h"
#include "battle/enemies/damageable.h"
#include "battle/enemies/enemy_animation.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/enemy_path.h"
#include "battle/mesh_list.h"
#include "battle/turrets/projectiles.h"
#include "core/boot/game_main.h"
#include "core/boot/level_switch.h"
#include "core/data/function_consle.h"
#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "services/debug/damage_tests.h"
#include "ui/hud/health_bar.h"

namespace game {
namespace {

using FenceState = GameMain::eFenceState;

constexpr float kBossSpeedFactor = 1.5f;
constexpr float kAuraFrom = 0.1f;
/// From here on a boss charges without stopping.
constexpr float kBossChargeFrom = 0.8f;
constexpr float kBossWalkSeconds = 2, kBossPoseSeconds = 2;
constexpr float kFlinchSeconds = 1, kFlinchCycleSeconds = 3;
constexpr float kThunderDelay = 0.7f;
constexpr float kCorpseSeconds = 5;
constexpr float kShieldHeight = 1.3f;
/// What the body's animator is told and plays, and the state that the shield bursts in ("hudun" is the shield).
constexpr std::string_view kStateParameter = "state";
constexpr std::string_view kPosingState = "attack";
constexpr std::string_view kShieldState = "hudun1";

/// Where a hit effect sits between the aim point and the top of the head, and how far it is raised from there.
struct HitPlace {
  float fraction;
  float raised;
};
// Indexed by `Skill::eType`, so the order must follow that enum. The empty entries put the effect
// at the aim point itself.
constexpr std::array<HitPlace, Skill::kTypeCount> kHitPlaces = {{{0.55f, 0.2f}, {0.55f, 0.2f}, {0.2f, 0.2f}, {}, {}}};

Ref<engine::ParticleSystem> HitTemplate(Skill::eType type) {
  const ZidanGlobalPrefabs& holder = *ZidanGlobalPrefabs::Instance;
  switch (type) {
    case Skill::eType::ePoison:
      return MeshList::Instance->PoisonParticleSys;
    case Skill::eType::eFire:
      return holder.fireHit;
    case Skill::eType::eThunder:
      return holder.thunderHit;
    case Skill::eType::eRewardCoin:
      return holder.coinHit;
    default:
      return holder.iceHits.at(engine::Random().Range(0, static_cast<int>(holder.iceHits.size())));
  }
}

}  // namespace

void MergeEnemy::Describe(Schema<MergeEnemy>& schema) {
  schema.Field("_level", &MergeEnemy::_level)
      .Field("_isBoss", &MergeEnemy::_isBoss)
      .Field("_movementSpeed", &MergeEnemy::_movementSpeed)
      .Field("totalK", &MergeEnemy::totalK)
      .Field("freeLocation", &MergeEnemy::freeLocation)
      .Field("_entryLocation", &MergeEnemy::_entryLocation)
      .Field("_aimTransform", &MergeEnemy::_aimTransform)
      .Field("_healthBarOffset", &MergeEnemy::_healthBarOffset)
      .Field("_healthBarScale", &MergeEnemy::_healthBarScale)
      .Field("effectParticle", &MergeEnemy::effectParticle)
      .Field("shield", &MergeEnemy::shield)
      .LooksUp([](const MergeEnemy& self, const engine::Value& members) {
        const auto animation = self.GetComponent<EnemyAnimation>();
        if (const auto body = animation ? animation->BodyAnimator(engine::Search::IncludeInactive) : nullptr) {
          engine::Animator::ExpectParameter(*body, kStateParameter, members);
          if (self._isBoss) engine::Animator::ExpectState(*body, kPosingState, members);
        }
        const auto shield = self.shield ? self.shield->GetComponent<engine::Animator>() : nullptr;
        if (shield) engine::Animator::ExpectState(*shield, kShieldState, members);
      });
}

// The boss numbered 5 stops at 0.8, where the others begin their charge, so when walking towards 1
// it keeps its rhythm of posing to the end.
float MergeEnemy::endspot() const {
  constexpr int kLongReachBoss = 5;
  return _isBoss && _level == kLongReachBoss ? 0.8f : 1;
}

// A test dummy enters no lane: it keeps its place, does not subscribe to its own death, and
// `OnFrame` skips it.
void MergeEnemy::init() {
  _animator = GetComponent<EnemyAnimation>();
  _bodyAnimator = _animator->BodyAnimator();
  _health = GetComponent<Damageable>();
  _isDummy = static_cast<bool>(GetComponent<TestDamageCollect>());
  if (!_isDummy) _isBoss ? initBoss() : initNormal();
  if (!shield) return;
  shield->SetLocalPosition(engine::kUp * kShieldHeight);
  shield->SetActive(false);
}

// The manager's `SelectedDirection` and `SelectedPath` are read at this moment, so they must be
// set before the enemy is created. Going left mirrors the entry: 0.1 becomes 0.9. Unsubscribing
// first keeps a repeated `init` from handling one death twice.
void MergeEnemy::EnterLane(bool takesChosenLane) {
  const MergeEnemyManager& waves = *MergeEnemyManager::instance();
  _health->Died.Unsubscribe(this);
  _health->Died.Subscribe(this, &MergeEnemy::OnDied);
  _goingRight = waves.SelectedDirection;
  _location = _goingRight ? _entryLocation : 1 - _entryLocation;
  PathIndex = takesChosenLane ? waves.SelectedPath : 0;
  SetCurrentLocation();
  GetObject().SetPosition(TargetLocation);
  // On a lane 30 long, with the default 0.33 and speed 5, this is 30 * 0.67 / 5 = 4.02 seconds.
  // `totalK` is left out, so the real walk takes longer.
  TimeToEndPath = Lane().TotalDistance() * (1 - freeLocation) / _movementSpeed;
}

const EnemyPath& MergeEnemy::Lane() const { return *LevelSwitch::instance->currentLevel->path->Pathes().at(PathIndex); }

void MergeEnemy::SetCurrentLocation() { TargetLocation = Lane().Lerp(_location); }

void MergeEnemy::OnFirstFrame() {
  GetObject().SetLocalEuler({0, 180, 0});
  BindHealthBar(30);
}

Routine MergeEnemy::WaitForHealthBarFactory() {
  while (!HealthBarFactory::instance()) co_await engine::NextFrame();
  BindHealthBar(60);
}

void MergeEnemy::BindHealthBar(float lower) {
  const Ref<HealthBarFactory> bars = HealthBarFactory::instance();
  if (bars && _health->IsAlive()) bars->Bind(*_health, _healthBarOffset - Vec2(0, lower));
}

void MergeEnemy::OnFrame() {
  if (!_health->IsAlive() || _isDummy) return;
  // Read before the countdown, so that the frame in which a freeze runs out still counts as
  // standing.
  const bool frozen = slowTime > 0;
  UpdateFreeze();
  _isBoss ? UpdateBossPoses() : julgeBeAttack();

  const bool standing = frozen || (_isBoss && (isShowPoss || BeAttackAimatorPlay));
  const float speed = standing ? 0 : totalK * k * _movementSpeed * (_isBoss ? kBossSpeedFactor : 1);
  // With the defaults a zombie covers 5 * 0.7 = 3.5 units a second, a tenth of a lane 35 long; a
  // boss covers 5.25. Dividing by the length keeps speeds equal on lanes of different lengths.
  _location += Time::Delta() * speed / Lane().TotalDistance() * (_goingRight ? 1.0f : -1.0f);

  // `ReachLaneEnd` sets this state for a boss, which still exists for a moment afterwards. Without
  // this return it would be dismissed again on the next frame.
  if (GameMain::instance()->fenceState() == FenceState::eWin) return;
  _location >= 0 && _location <= endspot() ? SetCurrentLocation() : ReachLaneEnd();
}

void MergeEnemy::UpdateFreeze() {
  slowTime = std::max(0.0f, slowTime - Time::Delta());
  _bodyAnimator->SetEnabled(slowTime == 0);
  if (slowTime == 0) StopHit2(Skill::eType::eIce);
}

void MergeEnemy::UpdateBossPoses() {
  if (effectParticle) effectParticle->GetObject().SetActive(_location > kAuraFrom);
  if (_location < kBossChargeFrom) {
    // The flinch is judged after the pose, so that its value of the animator's parameter is the
    // one that stands while both are due.
    julge();
    julgeBeAttack();
  } else {
    // A pose or flinch begun before the charge would otherwise hold the boss still for good, as
    // nothing else ends it from here on.
    BeAttackAimatorPlay = isShowPoss = false;
    _bodyAnimator->SetInteger(kStateParameter, kWalking);
  }
}

// One cycle is two seconds of walking and two of posing: at 1.5 the boss walks, at 3 it poses, and
// past 4 the clock starts over.
void MergeEnemy::julge() {
  walkTime += Time::Delta();
  if (walkTime > kBossWalkSeconds + kBossPoseSeconds) {
    walkTime = 0;
    _bodyAnimator->SetInteger(kStateParameter, kWalking);
  }
  isShowPoss = walkTime > kBossWalkSeconds;
  if (isShowPoss && _bodyAnimator->GetInteger(kStateParameter) != kFlinching) {
    _bodyAnimator->SetInteger(kStateParameter, kPosing);
    _bodyAnimator->Play(kPosingState);
  }
}

void MergeEnemy::Flinch() {
  if (beAttackBlockTime <= 0) BeAttackAimatorPlay = true;
}

void MergeEnemy::julgeBeAttack() {
  beAttackBlockTime += Time::Delta();
  if (beAttackBlockTime >= kFlinchCycleSeconds) {
    beAttackBlockTime = beAttackTime = 0;
    return;
  }
  if (!BeAttackAimatorPlay) return;
  beAttackTime += Time::Delta();
  if (beAttackTime > kFlinchSeconds) {
    // Restarting the walk clock gives a boss its full two seconds of walking after a flinch,
    // instead of dropping it back into a pose.
    beAttackTime = walkTime = 0;
    BeAttackAimatorPlay = isShowPoss = false;
  }
  _bodyAnimator->SetInteger(kStateParameter, BeAttackAimatorPlay ? kFlinching : kWalking);
}

void MergeEnemy::ReachLaneEnd() {
  constexpr float kBossExitSeconds = 0.1f;
  GameMain& main = *GameMain::instance();
  if (_isBoss) {
    main.SetFenceState(FenceState::eWin);
    MergeEnemyManager::instance()->DismissBoss(*this);
    GetObject().Destroy(kBossExitSeconds);
  } else if (main.fenceState() != FenceState::eBroken) {
    main.FenceTrigger();
  }
}

void MergeEnemy::Clear() {
  _health->SetDeadStatu(true);
  _health->CurrentLife = 0;
  _animator->Hide();
  _health->ClearEventListeners();
  StopAllHits();
  if (shield) shield->SetActive(false);
  GetComponent<engine::Collider>()->SetEnabled(false);
  GetObject().Destroy(1);
}

void MergeEnemy::OnDied() {
  // The shield's clip ends with it bursting.
  constexpr float kShieldBurst = 0.85f;
  if (shield) shield->GetComponent<engine::Animator>()->Play(kShieldState, 0, kShieldBurst);
  if (emojiShow) emojiShow->SetActive(false);
  if (effectParticle) effectParticle->GetObject().SetActive(false);
  StopAllHits();
  // A freeze switches the animator off, and `OnFrame` no longer counts it down for the dead.
  // Without this, an enemy killed while frozen would stay stiff.
  _bodyAnimator->SetEnabled(true);
  GetComponent<engine::Collider>()->SetEnabled(false);
  GetObject().Destroy(kCorpseSeconds);
}

// Ice sets the freeze time instead of adding to it, so a second hit restarts the freeze. Thunder
// shows its effect later, and poison shows none from here.
void MergeEnemy::playHit2(Skill::eType type) {
  if (type == Skill::eType::ePoison) return;
  if (type == Skill::eType::eThunder) return void(CallAfter(kThunderDelay, [this, type] { ShowHit(type); }));
  if (type == Skill::eType::eIce) slowTime = FunctionConsle::Instance->iceTime;
  ShowHit(type);
}

// Thunder and coin effects are single bursts: they are not attached to the enemy, play even if it
// has died meanwhile, and restart with each hit. The others are attached to it, need it alive, and
// are left alone while already playing.
void MergeEnemy::ShowHit(Skill::eType type) {
  const bool lingers = type != Skill::eType::eThunder && type != Skill::eType::eRewardCoin;
  if (lingers && !_health->IsAlive()) return;
  Ref<engine::ParticleSystem>& effect = _hitEffects.at(static_cast<size_t>(type));
  if (!effect) effect = TakeFromPool(HitTemplate(type), lingers ? &GetObject() : nullptr);

  const HitPlace& place = kHitPlaces[static_cast<size_t>(type)];
  effect->GetObject().SetPosition(PointOnEnemy(*_aimTransform, place.fraction) + engine::kUp * place.raised);
  if (!lingers || !effect->IsPlaying()) effect->Play();
}

void MergeEnemy::StopHit2(Skill::eType type) { ReturnEffect(_hitEffects.at(static_cast<size_t>(type))); }

void MergeEnemy::StopAllHits() {
  for (Ref<engine::ParticleSystem>& effect : _hitEffects) {
    // While the scene ends, the pools are on their way out too.
    if (effect && (effect->GetObject().IsActive() || GetObject().IsActive())) ReturnEffect(effect);
  }
}

void MergeEnemy::SetPace(float walking, float animation) {
  k = walking;
  _bodyAnimator->speed = animation;
}

// The pace returns to 1 whatever it was before. A freeze works separately from it, so an enemy
// that thaws within the two seconds is still slow.
Routine MergeEnemy::speed_down() {
  SetPace(0.5f, 0.25f);
  co_await engine::RealSeconds(2);
  SetPace(1, 1);
}

}  // namespace game
