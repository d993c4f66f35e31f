/*
 * Works out what a skill does where it lands. `SpreadAt` finds the skill of a turret level, builds
 * a `SkillItem` from its config, and either registers a lasting area or hurts the enemies in the
 * radius at once. `SkillDamage` feeds both kinds of item, so a change to it reaches single hits
 * and buff ticks alike. `AffinityOf` stands apart from that path and reads an enemy's resistances
 * and weaknesses from a table.
 */
#include "battle/skills/skill_system.h"

#include "battle/enemies/damageable.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/merge_enemy.h"
#include "battle/skills/buff_manager.h"
#include "core/data/csv.h"
#include "core/data/csv_data.h"
#include "core/data/function_consle.h"
#include "core/data/split_cell.h"
#include "core/economy/economy_manager.h"
#include "core/progress/merge_progress.h"
#include "engine/base/random.h"
#include "services/audio/sound_player.h"
#include "tools/format/parse.h"

namespace game {
namespace {

/// The bosses' rows follow those of the zombies.
constexpr int kZombieRows = 10;

// The bonus is a percentage on top of the base: earnings of 50 with a `normalParam` of 4 make 200,
// and a bonus of 15 raises that to 230. The bonus is read one place past the skill's own number,
// so skill 0 uses entry 1.
float SkillDamage(Skill::eType type, int level) {
  const float base = EconomyManager::instance()->GetUnitEarnings(level) * SkillSystem::getconfig(type)->normalParam;
  const int bonusPercent = MergeProgress::Instance().skillLevel()[static_cast<int>(type) + 1];
  return base + base * static_cast<float>(bonusPercent) / 100;
}

// In the cell "2:4", position 1 names skill 4. An empty cell, a position past the end and an entry
// that is no number all count as not listed.
bool Lists(const std::string& cell, int position, Skill::eType type) {
  if (cell.empty()) return false;
  const Common::slipdata list(cell, ':');
  if (position >= list.count()) return false;
  const auto entry = tools::ParseNumber<int>(list.value(position));
  if (!entry)
    engine::LogWarning("EnemySkillResis.csv: '{}' in '{}' is not a skill's number", list.value(position), cell);
  return entry == static_cast<int>(type);
}

}  // namespace

const SkillConfig* SkillSystem::getconfig(Skill::eType type) { return FunctionConsle::Instance->getConfig(type); }

std::unique_ptr<SkillItem> SkillSystem::CreateSkillItem(Skill::eType type, int level) {
  // The type must be a real skill here, because the config is dereferenced without a test.
  const SkillConfig& config = *getconfig(type);
  if (config.isBuff) return std::make_unique<BuffDamageSkillItem>(CreateBuffDamageSkillItem(type, level, config));
  return std::make_unique<JustDamgeSkillItem>(CreateJustDamageSkillItem(type, level));
}

JustDamgeSkillItem SkillSystem::CreateJustDamageSkillItem(Skill::eType type, int level) {
  JustDamgeSkillItem item;
  item.m_type = type;
  item.radius = getconfig(type)->radius;
  item.damage = SkillDamage(type, level);
  return item;
}

BuffDamageSkillItem SkillSystem::CreateBuffDamageSkillItem(Skill::eType type, int level, const SkillConfig& config) {
  BuffDamageSkillItem item;
  item.m_type = type;
  item.radius = config.radius;
  item.damagePer = SkillDamage(type, level);
  item.dertaTime = config.BuffeDertaTime;
  item.buffTime = config.BuffItemTime;
  item.buffDamageTime = config.BuffeDamageTime;
  return item;
}

void SkillSystem::SpreadAt(const Vec3& position, int level) {
  const Skill* skill = MergeProgress::Instance().getSkill(level);
  if (!skill) return;
  if (SoundPlayer::instance) SoundPlayer::instance->playSkillHit(skill->skillType);
  const std::unique_ptr<SkillItem> item = CreateSkillItem(skill->skillType, level);
  // `isBuff` tells which concrete type `CreateSkillItem` made, and both casts below rely on that
  // pairing.
  if (item->isBuff()) return BuffManager::Instance->Register(static_cast<BuffDamageSkillItem&>(*item), position);

  for (const Ref<MergeEnemy>& enemy : MergeEnemyManager::getEnemyList(position, item->radius)) {
    enemy->playHit2(item->m_type);
    // The roll is made anew for each enemy, so an item of 100 damage deals one enemy 70 and its
    // neighbour 95.
    enemy->GetDamageable().justDamage(static_cast<JustDamgeSkillItem&>(*item).damage * SplashRoll());
  }
}

float SplashRoll() { return engine::Random().Range(0.7f, 1.0f); }

Affinity AffinityOf(const MergeEnemy& enemy, Skill::eType type, int entries) {
  const CSV& table = CSVData::enemySkillResis();
  const int row = enemy.Level() + (enemy.IsBoss() ? kZombieRows : 0);
  // Both lists are walked in step, and at equal positions resistance wins. With "1:3" under
  // `resis` and "3" under `weaken`, skill 3 is found at position 0 of the second list, so the
  // enemy is weak to it.
  for (int position = 0; position < entries; ++position) {
    if (Lists(table.getString(row, "resis"), position, type)) return Affinity::kResists;
    if (Lists(table.getString(row, "weaken"), position, type)) return Affinity::kWeak;
  }
  return Affinity::kNeutral;
}

}  // namespace game
