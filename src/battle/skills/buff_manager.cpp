/*
 * Turns damage areas into ticking damage on single enemies. Register hands Infect to a timer for
 * the area's lifetime; Infect adds or renews an entry in Damageablelist for each enemy in range,
 * and OnFrame counts those entries down, deals their ticks and removes them. The area deals no
 * damage itself, and an entry can outlast it by up to buffDamageTime.
 */
#include "battle/skills/buff_manager.h"

#include "battle/enemies/damageable.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/merge_enemy.h"
#include "battle/mesh_list.h"
#include "core/economy/economy_utils.h"
#include "core/framework/timer.h"
#include "engine/assets/templates.h"
#include "services/debug/debug_tool.h"
#include "ui/hud/floaters.h"

namespace game {
namespace {

/// An area looks at only this many entries of an enemy's resistances and weaknesses.
constexpr int kAreaEntries = 2;

void ShowDamageNumber(const MergeEnemy& enemy, float damage, const Color& color) {
  constexpr float kScale = 0.35f, kSeconds = 2, kRise = 70;
  const MeshList& registry = *MeshList::Instance;
  Object& number = engine::Instantiate(*registry.damageTextTemplate, registry.damageTextParent);
  number.GetComponent<CoinTextDisplay>()->init(EconomyUtils::BigNumberToString(damage), color, kScale,
                                               registry.ToCanvas(enemy.EffectAnchor().Position()), true, kSeconds,
                                               kRise);
  number.SetActive(true);
}

// The hit effect and the number come before the damage, while the enemy is still untouched by it.
// Zero damage shows no number but still reaches justDamage.
void Tick(Damageable& victim, Skill::eType type, float damage, const Color& color) {
  MergeEnemy& enemy = *victim.GetComponent<MergeEnemy>();
  enemy.ShowHit(type);
  if (damage > 0) ShowDamageNumber(enemy, damage, color);
  victim.justDamage(damage);
}

}  // namespace

void BuffManager::Register(const BuffDamageSkillItem& item, const Vec3& worldPos) {
  // Item and position are captured by value, as the caller's references may have ended when the
  // timer runs.
  Quorin::Timer::RegisterUpdate(this, item.buffTime, [this, item, worldPos] { Infect(item, worldPos); });
}

void BuffManager::Infect(const BuffDamageSkillItem& item, const Vec3& worldPos) {
  DebugTool::drawCircle(worldPos, item.radius, item.dertaTime);
  for (const Ref<MergeEnemy>& enemy : MergeEnemyManager::getEnemyList(worldPos, item.radius)) {
    Damageable& victim = enemy->GetDamageable();
    // Victim and type together are the key: an enemy can burn and be poisoned at once, but
    // overlapping areas of one type share an entry.
    auto buff = std::ranges::find_if(
        Damageablelist, [&](const BuffTime& caught) { return caught.victim == &victim && caught.type == item.m_type; });
    if (buff == Damageablelist.end()) {
      // Starting a full interval in makes the first tick fall due as soon as time passes: with 1 s
      // between ticks, 1 + 0.02 already exceeds 1.
      buff = Damageablelist.insert(buff, {.victim = victim, .type = item.m_type, .parsedTime = item.dertaTime});
    }
    buff->dertaTime = item.dertaTime;
    // Refilled on each call, so the countdown runs out only once the area no longer reaches the
    // enemy.
    buff->existTime = item.buffDamageTime;
    const float factor = DamageFactor(AffinityOf(*enemy, item.m_type, kAreaEntries));
    // The strongest damage stays: an entry at 15 keeps 15 when a weaker area offers 12.
    buff->perDamage = std::max(buff->perDamage, factor * item.damagePer);
  }
}

void BuffManager::OnFrame() {
  // Goes first because the loop dereferences each victim.
  checkClear();
  for (BuffTime& buff : Damageablelist) {
    buff.existTime -= Time::Delta();
    buff.parsedTime += Time::Delta();
    if (buff.parsedTime > buff.dertaTime) {
      // Reset, not reduced, so a long frame yields one tick: 2.5 s at a 1 s interval deals one.
      buff.parsedTime = 0;
      perBufferProcess(buff);
    }
    if (buff.existTime <= 0) stopEvent(buff.type, *buff.victim);
  }
  std::erase_if(Damageablelist, [](const BuffTime& buff) { return buff.existTime <= 0; });
}

void BuffManager::checkClear() {
  std::erase_if(Damageablelist, [](const BuffTime& buff) { return !buff.victim || !buff.victim->IsAlive(); });
}

void BuffManager::perBufferProcess(const BuffTime& buff) {
  if (buff.type == Skill::eType::ePoison) processPosion(*buff.victim, buff.perDamage);
  if (buff.type == Skill::eType::eFire) processFire(*buff.victim, buff.perDamage);
}

void BuffManager::processPosion(Damageable& damageable, float damage) {
  Tick(damageable, Skill::eType::ePoison, damage, MeshList::Instance->_poisonTextColor);
}

void BuffManager::processFire(Damageable& damageable, float perDamage) {
  Tick(damageable, Skill::eType::eFire, perDamage, MeshList::Instance->_fireTextColor);
}

void BuffManager::stopEvent(Skill::eType type, const Damageable& damageable) {
  damageable.GetComponent<MergeEnemy>()->StopHit2(type);
}

}  // namespace game
