#pragma once

#include "battle/skills/skill.h"
#include "tools/prelude.h"

namespace game {

class JustDamgeSkillItem;
class XpEntity;

/// A value that grows by a share of its base with each level.
class LevelScaledVariable : public engine::Tracked {
 public:
  static void Describe(Schema<LevelScaledVariable>& schema);

  LevelScaledVariable(float baseValue = 1) : _baseValue(baseValue) {}
  operator float() const { return ScaledValue(); }

  float ScaledValue() const { return _baseValue * (1 + _addedPercentPerLevel * static_cast<float>(_level - 1)); }
  float BaseValue() const { return _baseValue; }
  float AddedPercentPerLevel() const { return _addedPercentPerLevel; }

  /// Makes that the scaled value, at level 1.
  void SetHardValue(float bakedScaledValue);
  void SetLevel(int level);
  void SetBaseValue(float baseValue) { _baseValue = baseValue; }
  /// Follows the entity's level until `Dispose`.
  void Bind(XpEntity& entity);
  void Dispose();

 private:
  float _baseValue;
  float _addedPercentPerLevel = 0.05f;
  int _level = 1;
  Ref<XpEntity> _boundXpEntity;
};

/// An enemy's life, and the entry for every hit on it.
class Damageable : public Component {
 public:
  static void Describe(Schema<Damageable>& schema);

  float StartingLife() const { return _startingLife.ScaledValue(); }
  float LifeRatio() const { return CurrentLife / StartingLife(); }
  bool IsAlive() const { return CurrentLife > 0; }
  const Vec3& LastHitVector() const { return _lastHitVector; }
  float LastDamageHit() const { return _lastDamageHit; }
  bool IsPlayerObject() const { return _isPlayerObject; }

  /// A shot's hit. A skill shot ignores `damage` and delivers the skill of `turrutLevel` instead.
  void Damage(float damage, const Vec3& hitVector, int turrutLevel, bool bskill);
  /// Takes life away, with no rule applied. It raises `Damaged` even for 0, and after death.
  void justDamage(float damage);
  void Heal(float heal);
  void FullHeal();
  void RefreshFullHealth();
  void SetMaxLife(float life);
  void Bind(XpEntity& entity);
  void Reset() { CurrentLife = StartingLife(); }
  void Hide() { Hidden.Raise(); }
  void SetDeadStatu(bool value) { hasDead = value; }
  void ClearEventListeners();

  float CurrentLife = 0;
  /// It has touched a `JieSuoDie` trigger.
  bool DieTime = false;
  /// It walks at half speed for this many more seconds.
  float fTimeSlow = 0;

  /// The maximum life was set anew.
  Event<Damageable&> HardSet;
  /// Its object was destroyed while it lived.
  Event<Damageable&> Destroyed;
  Event<Damageable&> Died;
  Event<> Hidden;
  /// With the amount asked for, which may be more than was applied.
  Event<Damageable&, float> Damaged, Healed;

 private:
  void OnCreate() override { Reset(); }
  void OnFrame() override;
  void OnDestroy() override;
  void TakeSkillHit(Skill::eType type, int turrutLevel);
  void Splash(const JustDamgeSkillItem& item, float factor);
  void Kill();

  LevelScaledVariable _startingLife{100};
  /// Keeps its listeners through death.
  bool _isPooledObject = false;
  bool _isPlayerObject = false;
  Vec3 _lastHitVector{0};
  float _lastDamageHit = 0;
  bool hasDead = false;
  bool _slowed = false;
};

/// Heals the `Damageable` beside it once it has been left alone for a moment.
class AutoHealDamagable : public Component {
 public:
  static void Describe(Schema<AutoHealDamagable>& schema);

 private:
  void OnFirstFrame() override;
  void OnFrame() override;

  float _noDamageTimeFrameToStartHeal = 1.5f;
  float _healPercentPerSecond = 0.2f;
  Ref<Damageable> _damagable;
  double _nextAutoHealTime = 0;
};

}  // namespace game
