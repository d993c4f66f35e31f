/*
 * Spends material on a level for the builder, the space or a skill, and works on the turrets
 * standing on occupied pads. `UpgradeBuilder` checks everything before it pays, so a refusal
 * changes nothing but shows a message.
 */
#include "battle/board/board_slot.h"
#include "battle/board/turret_pad.h"
#include "battle/turrets/merge_turret.h"
#include "core/data/common.h"
#include "core/economy/material.h"
#include "core/economy/pads.h"
#include "core/progress/merge_progress.h"

namespace game::Common {

void UpgradeBuilder(int type) {
  const Material material(type);
  if (!material.vaild) return MessageTip("SOMETHING WRONG!", false, false);
  if (material.isMax) return MessageTip("Already at the highest level", false, false);
  if (!material.canLevelup) return MessageTip("Material not enough", false, false);

  MergeProgress& progress = MergeProgress::Instance();
  // The cost and the old level come from `material`, built before the payment, so paying first
  // does not disturb the level set below.
  progress.AddItem(type, -material.leveupCount);
  if (type == Material::kBuilder) {
    progress.SetBuilderLevel(material.level + 1);
    MessageTip("MECHA BUILDER LEVELUP", true, true);
  } else if (type == Material::kSpace) {
    progress.SetSpaceLevel(material.level + 1);
    // The board counts its pads on a player level-up.
    progress.AddXP(1, true);
    MessageTip("SPACE BUILDER LEVELUP", true, true);
  } else {
    StoredCounts levels = progress.skillLevel();
    levels.Add(Material::SkillLevelIndex(type), 1);
    progress.SetSkillLevel(std::move(levels));
    MessageTip("SKILL LEVELUP SUCCESS", true, true);
  }
}

void TurnUnderLevelInto(int turning) {
  MergeProgress& progress = MergeProgress::Instance();
  // The record only rises: with the builder at 6, a 4 becomes 6 and an 8 stays.
  if (progress.HighestUpgradeLevel() < progress.builderLevel())
    progress.SetHighestUpgradeLevel(progress.builderLevel());
  for (const Ref<MergeTurretBase>& pad : OccupiedPads()) {
    // With `turning` at 5, a level 3 turret is replaced by a level 5 one, while levels 5 and 7
    // stay. Each pad listed must hold a turret, as it is dereferenced unchecked.
    if (pad->ActiveTurret->Level() < turning) pad->Slot().Fill(turning);
  }
}

bool HasMechaOnBattle(int level) {
  return std::ranges::any_of(OccupiedPads(), [level](const auto& pad) { return pad->ActiveTurret->Level() == level; });
}

}  // namespace game::Common
