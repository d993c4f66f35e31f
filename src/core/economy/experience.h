#pragma once

#include "tools/prelude.h"
#include "tools/singletons/quill_singleton.h"

namespace game {

/// Turns every merge into player experience.
class ExperienceManager : public tools::QuillSingleton<ExperienceManager> {
 public:
  static void OnMerge(int newLevel);

 private:
  void OnFirstFrame() override;
};

/// A level of its own for any object, each step asking more experience than the last.
class XpEntity : public Component {
 public:
  static constexpr float XpRequirementMultiplier = 1.15f;

  static void Describe(Schema<XpEntity>& schema);

  int CurrentXp() const { return _currentXp; }
  int CurrentLevel() const { return _currentLevel; }
  int XpForNextLevel() const { return _xpForNextLevel; }
  float Progress() const { return static_cast<float>(_currentXp) / static_cast<float>(_xpForNextLevel); }
  bool IsReadyToLevelUp() const { return _currentXp >= _xpForNextLevel; }

  int CalculateXpForNextLevel() const;
  void AddXp(int xp);
  void LevelUp(bool clearCurrentXp);

  Event<XpEntity&> LoadedData;
  Event<XpEntity&> LeveledUp;
  Event<XpEntity&> ManualLevelUpReady;
  Event<XpEntity&> XpChanged;
  Event<XpEntity&> Destroyed;

 private:
  void OnCreate() override { _xpForNextLevel = CalculateXpForNextLevel(); }
  void OnDestroy() override { Destroyed.Raise(*this); }

  int _baseXpRequirement = 100;
  /// Experience then stops at the requirement until `LevelUp` is called.
  bool _needsManualLevelUp = true;
  int _currentXp = 0;
  int _currentLevel = 1;
  int _xpForNextLevel = 1;
};

}  // namespace game
