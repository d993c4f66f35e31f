/*
 * Keeps an enemy's life and turns hits into lost life, a splash or a buff. Damage is the way in: a
 * plain shot goes straight to justDamage, while a skill shot goes through TakeSkillHit and either
 * registers a buff or reaches Splash, which calls justDamage on the enemies around and then on
 * this one. justDamage raises Damaged and calls Kill when life has run out. The maximum comes from
 * a LevelScaledVariable that can follow an XpEntity, and AutoHealDamagable listens to Damaged to
 * time its healing.
 */
#include "battle/enemies/damageable.h"

#include "battle/effects/emoji.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/merge_enemy.h"
#include "battle/skills/buff_manager.h"
#include "battle/skills/skill_system.h"
#include "core/economy/experience.h"
#include "core/progress/merge_progress.h"
#include "core/utility/debug_util.h"
#include "engine/base/random.h"
#include "services/audio/sound_player.h"
#include "services/debug/damage_tests.h"
#include "ui/hud/flying_icons.h"

namespace game {
namespace {

/// A direct hit looks at this many entries of an enemy's resistances and weaknesses.
constexpr int kDirectHitEntries = 5;
constexpr float kAffinityChance = 0.9f;
constexpr float kSplashFactor = 1.3f;
constexpr float kTutorialSplashRadius = 999;

/// One time in ten, a resistance or a weakness does not count.
Affinity RollAffinity(const MergeEnemy& enemy, Skill::eType type) {
  return engine::Random().Unit() < kAffinityChance ? AffinityOf(enemy, type, kDirectHitEntries) : Affinity::kNeutral;
}

}  // namespace

void LevelScaledVariable::Describe(Schema<LevelScaledVariable>& schema) {
  schema.Field("_baseValue", &LevelScaledVariable::_baseValue).Field("_level", &LevelScaledVariable::_level);
  schema.Field("_addedPercentPerLevel", &LevelScaledVariable::_addedPercentPerLevel);
}

// Level 1 makes the growth term zero, so 200 reads back as 200. With the default 0.05 per level, a
// later SetLevel(3) gives 200 * 1.1 = 220.
void LevelScaledVariable::SetHardValue(float bakedScaledValue) {
  _baseValue = bakedScaledValue;
  _level = 1;
}

void LevelScaledVariable::SetLevel(int level) {
  DebugUtil::printStack("Test1");
  _level = level;
}

// Lets go of the earlier entity first, so that two never drive the level and binding the same one
// twice leaves one subscription. The level is copied at once, because the events only tell of
// later changes.
void LevelScaledVariable::Bind(XpEntity& entity) {
  Dispose();
  const auto follow = [this](const XpEntity& source) { SetLevel(source.CurrentLevel()); };
  follow(entity);
  entity.LoadedData.Subscribe(this, follow);
  entity.LeveledUp.Subscribe(this, follow);
  _boundXpEntity = entity;
}

void LevelScaledVariable::Dispose() {
  if (!_boundXpEntity) return;
  _boundXpEntity->LoadedData.Unsubscribe(this);
  _boundXpEntity->LeveledUp.Unsubscribe(this);
}

void Damageable::Describe(Schema<Damageable>& schema) {
  schema.Field("_startingLife", &Damageable::_startingLife).Field("_isPooledObject", &Damageable::_isPooledObject);
  schema.Field("_isPlayerObject", &Damageable::_isPlayerObject).Field("fTimeSlow", &Damageable::fTimeSlow);
}

void Damageable::Damage(float damage, const Vec3& hitVector, int turrutLevel, bool bskill) {
  if (const Ref<MergeEnemy> enemy = GetComponent<MergeEnemy>()) enemy->Flinch();
  // A test dummy only adds up the damage: it returns before any life is lost and before skills are
  // looked at.
  if (const Ref<TestDamageCollect> dummy = GetComponent<TestDamageCollect>()) return dummy->Add(damage);

  if (bskill) {
    // Level 0 stands for no skill. With it, or when no skill is found for the level, the skill
    // shot does nothing more.
    const Skill* skill = turrutLevel != 0 ? MergeProgress::Instance().getSkill(turrutLevel) : nullptr;
    if (skill) TakeSkillHit(skill->skillType, turrutLevel);
  } else if (damage > 0 && IsAlive()) {
    _lastHitVector = hitVector;
    _lastDamageHit = damage;
    justDamage(damage);
  }
}

void Damageable::TakeSkillHit(Skill::eType type, int turrutLevel) {
  MergeEnemy& enemy = *GetComponent<MergeEnemy>();
  const Affinity affinity = RollAffinity(enemy, type);
  if (affinity == Affinity::kWeak) enemy.emojiShow = EmojiManager::instance->GenerateEmoji(EmojiManager::kWeak, enemy);
  if (affinity == Affinity::kResists) {
    enemy.emojiShow = EmojiManager::instance->GenerateEmoji(EmojiManager::kResist, enemy);
    if (enemy.shield) enemy.shield->SetActive(true);
  }
  if (SoundPlayer::instance) SoundPlayer::instance->playSkillHit(type);

  const std::unique_ptr<SkillItem> item = SkillSystem::CreateSkillItem(type, turrutLevel);
  // The casts here and below are unchecked and rest on isBuff: an item that says no must be a
  // JustDamgeSkillItem.
  if (item->isBuff()) return BuffManager::Instance->Register(static_cast<BuffDamageSkillItem&>(*item), Position());
  if (MergeEnemyManager::instance()->Enemies().empty()) return;
  Splash(static_cast<JustDamgeSkillItem&>(*item), DamageFactor(affinity));
}

void Damageable::Splash(const JustDamgeSkillItem& item, float factor) {
  MergeEnemy& self = *GetComponent<MergeEnemy>();
  const float radius = MergeProgress::Instance().isGuideSkill ? kTutorialSplashRadius : item.radius;
  // The list is a copy. An enemy killed in this loop is erased from the manager's own list by its
  // Died listener, which would otherwise upset the iteration.
  for (const Ref<MergeEnemy>& other : MergeEnemyManager::getEnemyList(Position(), radius)) {
    if (other == &self) continue;
    if (RollAffinity(*other, item.m_type) == Affinity::kWeak) {
      other->emojiShow = EmojiManager::instance->GenerateEmoji(EmojiManager::kWeak, *other);
    }
    other->playHit2(item.m_type);
    // The roll above only decides the emoji and does not enter this damage. With item damage 100,
    // and a roll and Location() of 1, the neighbour loses 130.
    other->GetDamageable().justDamage(item.damage * SplashRoll() * other->Location() * kSplashFactor);
  }
  self.playHit2(item.m_type);
  self.slowTime *= factor;
  // The struck enemy comes last and uses the factor from the affinity rolled in TakeSkillHit,
  // without the 1.3 given to its neighbours.
  justDamage(factor * item.damage * SplashRoll());
}

// Life stops at 0, yet listeners get the full amount: a hit of 50 on 30 life leaves 0 and reports
// 50. IsAlive is read after the listeners have run, so one that refills life averts the death.
// hasDead lets Kill run once until SetDeadStatu(false).
void Damageable::justDamage(float damage) {
  CurrentLife = std::max(CurrentLife - damage, 0.0f);
  Damaged.RaiseGuarded(*this, damage);
  if (!IsAlive() && !std::exchange(hasDead, true)) Kill();
}

void Damageable::Kill() {
  _startingLife.Dispose();
  CurrentLife = 0;
  Died.Raise(*this);
  if (GoldFlyToIcon::instance) GoldFlyToIcon::instance->MergeAndFly(Position());
  // This must come after Died is raised, or nobody would hear of the death.
  if (!_isPooledObject) ClearEventListeners();
}

void Damageable::Heal(float heal) {
  if (heal <= 0 || !IsAlive()) return;
  CurrentLife = std::min(CurrentLife + heal, StartingLife());
  Healed.RaiseGuarded(*this, heal);
}

// This also brings back a dead object, but hasDead stays set, so SetDeadStatu(false) is needed
// before it can die again.
void Damageable::FullHeal() {
  Reset();
  Healed.RaiseGuarded(*this, StartingLife());
}

void Damageable::RefreshFullHealth() {
  FullHeal();
  HardSet.Raise(*this);
}

void Damageable::SetMaxLife(float life) {
  _startingLife.SetHardValue(life);
  RefreshFullHealth();
}

void Damageable::Bind(XpEntity& entity) {
  _startingLife.Bind(entity);
  entity.LeveledUp.Subscribe(this, &Damageable::RefreshFullHealth);
  RefreshFullHealth();
}

void Damageable::ClearEventListeners() {
  // These three share one event type and fit in a loop; the other two also carry an amount. Hidden
  // keeps its listeners.
  for (auto* event : {&Destroyed, &Died, &HardSet}) event->Clear();
  Damaged.Clear();
  Healed.Clear();
}

void Damageable::OnFrame() {
  constexpr float kSlowedPace = 0.5f;
  // The timer runs on below zero, so a new slow has to be assigned, not added to what is left.
  fTimeSlow -= Time::Delta();
  const bool slowed = fTimeSlow > 0;
  // The pace is set only when the state flips, not on every frame.
  if (std::exchange(_slowed, slowed) == slowed) return;
  const float pace = slowed ? kSlowedPace : 1;
  GetComponent<MergeEnemy>()->SetPace(pace, pace);
}

void Damageable::OnDestroy() {
  if (IsAlive()) Destroyed.Raise(*this);
}

void AutoHealDamagable::Describe(Schema<AutoHealDamagable>& schema) {
  schema.Field("_noDamageTimeFrameToStartHeal", &AutoHealDamagable::_noDamageTimeFrameToStartHeal);
  schema.Field("_healPercentPerSecond", &AutoHealDamagable::_healPercentPerSecond);
}

void AutoHealDamagable::OnFirstFrame() {
  _damagable = GetComponent<Damageable>();
  _damagable->Damaged.Subscribe(
      this, [this](Damageable&, float) { _nextAutoHealTime = Time::Now() + _noDamageTimeFrameToStartHeal; });
}

void AutoHealDamagable::OnFrame() {
  if (Time::Now() < _nextAutoHealTime || _damagable->LifeRatio() >= 1) return;
  // With a maximum of 100, a share of 0.2 and a frame of 0.02 seconds this gives 0.4 life, so a
  // full bar takes five seconds. Heal ignores the dead.
  _damagable->Heal(_damagable->StartingLife() * _healPercentPerSecond * Time::Delta());
}

}  // namespace game
