/*
 * Drives a turret from its placing on a pad to each shot. Every frame it refreshes the boost
 * markers and, once the level runs, picks targets, turns towards the first and keeps the shot
 * animation playing. The animation's events come back through `AnimatorInvokeFire`, which selects
 * a weapon and raises `Fired` for the effects on the same object. The clip also supplies the cycle
 * length and shot count by which those effects divide damage.
 */
#include "battle/turrets/merge_turret.h"

#include "battle/board/board_slot.h"
#include "battle/board/turret_instance.h"
#include "battle/board/turret_pad.h"
#include "battle/effects/pooled_effects.h"
#include "battle/enemies/damageable.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/merge_enemy.h"
#include "battle/mesh_list.h"
#include "battle/skills/skill_badges.h"
#include "battle/skills/skill_console.h"
#include "battle/turrets/animator_player.h"
#include "battle/turrets/turret_builder.h"
#include "core/boot/level_switch.h"
#include "core/data/common.h"
#include "core/economy/turbo_managers.h"
#include "core/progress/merge_progress.h"
#include "engine/animation/animator.h"
#include "engine/assets/templates.h"
#include "engine/particles/particle_system.h"
#include "sdk/haptics.h"
#include "tools/timing/cooldown.h"

namespace game {
namespace {

constexpr float kDamagePerLevel = 7;
constexpr float kScaleOnPad = 1.5f;
constexpr float kBodyTurnRate = 6;

// While posing, the turrets' animation must not be stopped by the usual resting. Without an enemy
// manager nobody is posing.
bool IsPosing() {
  const Ref<MergeEnemyManager> waves = MergeEnemyManager::instance();
  return waves && waves->state == MergeEnemyManager::kPosing;
}

}  // namespace

void MergeTurret::Describe(Schema<MergeTurret>& schema) {
  schema.Field("_level", &MergeTurret::_level).Field("beForceAttack", &MergeTurret::beForceAttack);
  schema.Field("unscaledTime", &MergeTurret::unscaledTime);
}

// At level 3, with a gain of 2 and a boost of 2, this is 2 * 3 * 7 * 2 = 84.
float MergeTurret::DamagePerSecond() const {
  return DamageGain * static_cast<float>(_level) * kDamagePerLevel * FireBoostFactor();
}

tools::Cooldown& MergeTurret::GetCooldown() const { return *GetComponent<tools::Cooldown>(); }

float MergeTurret::CalculateBuyPrice() const { return Common::TurretBuyPrice(); }

MergeTurretInstance3D& MergeTurret::Instance() const { return *GetComponent<MergeTurretInstance3D>(); }

// `_pad` stays set after another turret takes the place, so the pad's own record decides.
Ref<MergeTurretBase> MergeTurret::turretBase() const { return _pad && _pad->ActiveTurret == this ? _pad : nullptr; }

Ref<AnimatorPlayer> MergeTurret::Player() const {
  return _characterAnimator ? _characterAnimator->GetComponent<AnimatorPlayer>() : nullptr;
}

// The pointers lead into the member vectors, and `SelectedWeapon` keeps one of them, so those
// vectors must not be resized once the turret fires.
std::vector<IWeapon*> MergeTurret::mIWeapons() {
  std::vector<IWeapon*> weapons;
  if (type == WeaponType::eWeaponType1) {
    for (Weapon& weapon : _weapons) weapons.push_back(&weapon);
  } else {
    for (Weapon2& weapon : _weapon2s) weapons.push_back(&weapon);
  }
  return weapons;
}

void MergeTurret::OnCreate() {
  // The builder goes first: the flashes need the weapons, and the clip needs the animator.
  if (const Ref<TurretBuilder> builder = GetComponent<TurretBuilder>()) builder->Init();
  AddMuzzleFlashes();
  ReadShotClip();
  DamageGain = Common::CAL_LEVEL_GAIN(_level);
}

void MergeTurret::AddMuzzleFlashes() {
  if (!_muzzleParticleSystemPrefab) return;
  for (IWeapon* weapon : mIWeapons()) {
    for (const Ref<Object>& muzzle : weapon->getWeaponPosition()) {
      engine::ParticleSystem& flash = engine::Instantiate(*_muzzleParticleSystemPrefab, muzzle);
      Object& object = flash.GetObject();
      object.SetLocalPosition(Vec3(0));
      object.SetLocalRotation(engine::kNoRotation);
      // Cancels the scale inherited from the muzzle. Under a parent scaled by 2, a local scale of
      // 1 becomes 0.5, so the flash has a world scale of 1.
      object.SetLocalScale(object.LocalScale() / object.WorldScale().x);
      weapon->mMuzzleParticles().emplace_back(flash);
    }
  }
}

// Takes the first clip with "cannon" in its name, counting its events as shots. The count is at
// least 1 because the fire effect divides by it. With no such clip, the defaults of one second and
// one shot stay.
void MergeTurret::ReadShotClip() {
  if (!_characterAnimator) return;
  for (const engine::AnimationClip& clip : _characterAnimator->GetAnimations().clips) {
    if (clip.name.find("cannon") == std::string::npos) continue;
    turret_times = clip.length;
    fireTimes = std::max(1, static_cast<int>(clip.events.size()));
    return;
  }
}

void MergeTurret::Setup(MergeTurretBase& pad) {
  PlaceOn(pad);
  // This multiplies the present scale, so a second call would make it 2.25 times the original.
  // That is why `reSetup` leaves the scale alone.
  GetObject().SetLocalScale(GetObject().LocalScale() * kScaleOnPad);
}

void MergeTurret::reSetup(MergeTurretBase& pad) { PlaceOn(pad); }

void MergeTurret::PlaceOn(MergeTurretBase& pad) {
  // Before it has the pad as its parent: under a pad, this would have the pad build yet another turret.
  _pad = pad;
  pad.Slot()._instance = Instance();
  Instance().Setup(pad.Slot(), true);
  setupSkillConsle();

  GetObject().SetParent(pad.GetObject());
  GetObject().SetPosition(pad.Position() + engine::kUp * (pad.Height() + MeshList::Instance->flyHeight));
  // Read after the move and not again until the next placing, so a dragged turret still measures
  // distances from its place on the pad.
  _aimOrigin = Position();
  if (!_xAxisRotationEnabled) _aimOrigin.y = 0;
}

void MergeTurret::SetupForUnlockCamera() { Instance()._chestContainer->SetActive(false); }

// Cheap enough to call every frame: it returns at once while the level's skill is the one already
// set up, or there is none.
void MergeTurret::setupSkillConsle() {
  const Skill* skill = MergeProgress::Instance().getSkill(_level);
  if (!skill || skill == cashSkill) return;
  GetObject().GetOrAddComponent<SkillConsle>().init(*skill, *this);
  cashSkill = skill;
}

void MergeTurret::OnFrame() {
  constexpr float kFireMarkerHeight = 1.5f;
  // A copy that stands on no pad is only for show.
  if (!_pad) return;

  const Ref<CoinTurboManager> coinBoost = CoinTurboManager::instance();
  ShowBoost(coinParticle, MeshList::Instance->coinX2TurretParticle, 0, coinBoost && coinBoost->IsDoubled);
  ShowBoost(fireParticle, MeshList::Instance->fireX2TurretParticle, kFireMarkerHeight, FireBoostFactor() > 1);
  if (_characterAnimator) _characterAnimator->clock = unscaledTime ? engine::Clock::Real : engine::Clock::Game;
  // The markers above are updated first, so they also follow the boosts before the level starts.
  if (!LevelSwitch::instance->currentLevel->isStart && !IsPosing()) return Rest();

  AddBadges();
  setupSkillConsle();
  Fight();
}

// Takes the marker from the pool on the first boost and keeps it, then starts or stops it only
// when the state changes.
void MergeTurret::ShowBoost(Ref<engine::ParticleSystem>& marker, Ref<engine::ParticleSystem> source, float height,
                            bool boosted) {
  if (boosted && !marker) {
    marker = TakeFromPool(source, GetObject());
    marker->GetObject().SetLocalPosition(engine::kUp * height);
  }
  if (marker && marker->IsPlaying() != boosted) boosted ? marker->Play() : marker->Stop();
}

void MergeTurret::AddBadges() {
  if (!turretBase()) return;
  if (!SkillIconBlind) SkillIconBlind = CreateSkillBadge(*this, *_pad);
  if (!SkillLevelTextBlind) SkillLevelTextBlind = CreateLevelBadge(*this, *_pad);
}

void MergeTurret::Fight() {
  const Ref<MergeEnemyManager> waves = MergeEnemyManager::instance();
  const Ref<SkillConsle> console = cashSkill ? GetComponent<SkillConsle>() : nullptr;
  // During a skill, or with no enemies, the normal cycle rests and the weapons face forward.
  if ((console && console->PlayingSkill) || !waves || waves->Enemies().empty()) {
    Rest();
    if (!IsPosing()) AimWeapons(engine::kForward);
    return;
  }
  TryPickNewTargetByDistance();
  if (TargetedEnemy.empty()) return Rest();
  LookAtTargetedEnemy();
  if (const Ref<AnimatorPlayer> player = Player()) player->Play();
}

void MergeTurret::Rest() {
  if (const Ref<AnimatorPlayer> player = Player(); player && !IsPosing()) player->Stop(true);
}

void MergeTurret::stopAnim() {
  if (const Ref<AnimatorPlayer> player = Player(); player && !IsPosing()) player->stopWin();
}

void MergeTurret::TryPickNewTargetByDistance() {
  if (Time::Now() < _nextPickEnemyTime && !isAllTargetdEnemyDead()) return;
  TargetedEnemy = MergeEnemyManager::instance()->EnemiesNearest(_aimOrigin, !isTouchFlying());
  // An empty pick leaves the old position in place, as the point a double volley falls back on.
  if (!TargetedEnemy.empty()) cashTargetEnemyPosition = TargetedEnemy.front()->Position();
  _nextPickEnemyTime = Time::Now() + _pickEnemyDelay;
}

bool MergeTurret::isAllTargetdEnemyDead() const {
  return std::ranges::none_of(TargetedEnemy,
                              [](const auto& enemy) { return enemy && enemy->GetDamageable().IsAlive(); });
}

// Measured along z only: a turret at 16 with its pad at 10 is 6 ahead, past the cast distance of
// 5.
float MergeTurret::DistanceAheadOfPad() const { return _pad ? Position().z - _pad->Position().z : 0; }

// The body turns gradually and aims from the fixed origin; the weapons aim from where the turret
// is now. If the first target has gone, both keep their direction until the next pick.
void MergeTurret::LookAtTargetedEnemy() {
  const Ref<MergeEnemy> target = FirstTarget();
  if (!target) return;
  TurnTowards(*_bodyTransform, engine::Normalized(target->Position() - _aimOrigin), kBodyTurnRate);
  AimWeapons(engine::Normalized(target->Position() - Position()));
}

void MergeTurret::AimWeapons(const Vec3& direction) {
  for (IWeapon* weapon : mIWeapons()) weapon->LookAt(direction);
}

void MergeTurret::AnimatorInvokeFire() {
  // An event that arrives when the cycle is no longer playing fires nothing.
  if (!Player() || !Player()->IsPlaying()) return;
  Fire();
  // Must follow `Fire`, which selects the weapon whose flash is played.
  SelectedWeapon->particalSystemPlay();
}

void MergeTurret::Fire() {
  const std::vector<IWeapon*> weapons = mIWeapons();
  if (weapons.empty()) throw engine::Error("the turret has no weapon; give its TurretBuilder one");
  // The weapons take turns: with two, shots 0, 1 and 2 use weapons 0, 1 and 0. The choice must
  // precede `Fired`, whose listeners read the muzzles from it.
  SelectedWeapon = weapons[_shotsMade++ % weapons.size()];
  if (isTouchFlying()) sdk::Haptic();
  Fired.Raise();
}

}  // namespace game
