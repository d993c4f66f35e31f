#pragma once

#include <memory>

#include "battle/skills/skill.h"
#include "engine/base/math.h"

namespace game {

class MergeEnemy;

/// What a skill shot delivers where it lands.
class SkillItem {
 public:
  virtual ~SkillItem() = default;
  virtual bool isBuff() const = 0;

  Skill::eType m_type{};
  float radius = 0;
};

/// Hurts everything around it once.
class JustDamgeSkillItem : public SkillItem {
 public:
  bool isBuff() const override { return false; }

  float damage = 0;
};

/// Leaves an area in which enemies catch a poison or a fire. Times are in seconds.
class BuffDamageSkillItem : public SkillItem {
 public:
  bool isBuff() const override { return true; }

  /// The damage of one tick, and the time between two.
  float damagePer = 0;
  float dertaTime = 0;
  /// How long the area lasts, and how long an enemy suffers after it was last inside.
  float buffTime = 0;
  float buffDamageTime = 0;
};

namespace SkillSystem {

/// None for a value that is no skill.
const SkillConfig* getconfig(Skill::eType type);
/// For a turret of that level.
std::unique_ptr<SkillItem> CreateSkillItem(Skill::eType type, int level);
JustDamgeSkillItem CreateJustDamageSkillItem(Skill::eType type, int level);
BuffDamageSkillItem CreateBuffDamageSkillItem(Skill::eType type, int level, const SkillConfig& config);
/// Lets the skill of that turret level, if it has one, loose on open ground.
void SpreadAt(const engine::Vec3& position, int level);

}  // namespace SkillSystem

/// The share of an area's damage that one enemy takes: 0.7 to 1.
float SplashRoll();

enum class Affinity { kResists, kNeutral, kWeak };

/// What the first `entries` of the enemy's lists in EnemySkillResis.csv say of the skill; the earliest mention counts.
Affinity AffinityOf(const MergeEnemy& enemy, Skill::eType type, int entries);
/// 0, 1 or 2.
inline float DamageFactor(Affinity affinity) { return static_cast<float>(affinity); }

}  // namespace game
