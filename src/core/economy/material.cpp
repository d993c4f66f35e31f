/*
 * Reads the owned count of a material and the level it raises from the saved progress, then
 * derives the cost, the share reached and whether a level-up can be paid for.
 */
#include "core/economy/material.h"

#include "core/data/common.h"
#include "core/data/csv_data.h"
#include "core/progress/merge_progress.h"

namespace game {

Material::Material(int id) : vaild(id >= 1 && id <= CSVData::itemdata().count()), hasUpgrade(vaild && id <= kCannon) {
  constexpr int kFlatCost = 3;
  MergeProgress& saved = MergeProgress::Instance();
  if (vaild) hasCount = saved.item()[id];
  // Items past the cannon keep the count just read, with nothing to raise.
  if (!hasUpgrade) return;

  if (id == kBuilder) {
    level = saved.builderLevel();
    leveupCount = level + 2;
    isMax = level >= Common::CM_MaxBuilderLevel;
  } else if (id == kSpace) {
    level = saved.spaceLevel();
    leveupCount = kFlatCost;
    isMax = level >= Common::CM_MaxSpaceLevel;
  } else {
    level = std::max(0, saved.skillLevel()[SkillLevelIndex(id)]);
    // At level 4 the cannon's next level takes 7, a skill's takes 3.
    leveupCount = id == kCannon ? tools::SaturatingAdd(level, kFlatCost) : kFlatCost;
  }
  progress = engine::Clamp01(static_cast<float>(hasCount) / static_cast<float>(leveupCount));
  canLevelup = !isMax && hasCount >= leveupCount;
}

}  // namespace game
