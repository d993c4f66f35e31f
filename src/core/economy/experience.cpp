/*
 * Turns turret merges into player experience, and keeps the level and experience of an `XpEntity`.
 * `AddXp` either levels up at once or, with manual level-ups, stops at the requirement and
 * announces that it is ready.
 */
#include "core/economy/experience.h"

#include "battle/board/turret_instance.h"
#include "core/progress/merge_progress.h"
#include "sdk/haptics.h"

namespace game {

void ExperienceManager::OnFirstFrame() { IMergeTurretInstance::MergeIntoLevel.Subscribe(this, OnMerge); }

void ExperienceManager::OnMerge(int newLevel) {
  // The experience is the level reached: a merge into level 7 brings 7.
  MergeProgress::Instance().AddXP(newLevel, false);
  sdk::Haptic();
}

void XpEntity::Describe(Schema<XpEntity>& schema) {
  schema.Field("_baseXpRequirement", &XpEntity::_baseXpRequirement)
      .Field("_needsManualLevelUp", &XpEntity::_needsManualLevelUp);
}

int XpEntity::CalculateXpForNextLevel() const {
  const float growth = std::pow(XpRequirementMultiplier, static_cast<float>(_currentLevel));
  // A requirement of nothing would level up without end.
  return std::max(1, engine::ToInt(growth * static_cast<float>(_baseXpRequirement)));
}

void XpEntity::AddXp(int xp) {
  if (xp <= 0) return;
  if (!_needsManualLevelUp) {
    _currentXp = tools::SaturatingAdd(_currentXp, xp);
    while (IsReadyToLevelUp()) {
      // The old requirement must come off before `LevelUp` replaces it. With requirements of 10,
      // 20 and 40, 35 points give two levels and leave 5.
      _currentXp -= _xpForNextLevel;
      LevelUp(false);
    }
  } else if (!IsReadyToLevelUp()) {
    // Points beyond the requirement are lost, and while a level-up waits, further ones are
    // ignored.
    _currentXp = std::min(tools::SaturatingAdd(_currentXp, xp), _xpForNextLevel);
    if (IsReadyToLevelUp()) ManualLevelUpReady.Raise(*this);
  }
  XpChanged.Raise(*this);
}

void XpEntity::LevelUp(bool clearCurrentXp) {
  if (clearCurrentXp) _currentXp = 0;
  ++_currentLevel;
  _xpForNextLevel = CalculateXpForNextLevel();
  // Raised last, so listeners see the new level and its requirement.
  LeveledUp.Raise(*this);
}

}  // namespace game
