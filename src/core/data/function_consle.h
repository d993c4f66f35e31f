#pragma once

#include "battle/skills/skill.h"
#include "tools/prelude.h"

namespace game {

/// The scene's tuning console: the settings of the five skills, and the thresholds that go with them.
class FunctionConsle : public Component {
 public:
  static inline Ref<FunctionConsle> Instance;

  static void Describe(Schema<FunctionConsle>& schema);

  /// None for a value that is no skill.
  const SkillConfig* getConfig(Skill::eType type) const;

  /// For the banner that says a skill is ready.
  int readyIndex = 0;
  /// The turret level from which a merge upgrade draws a skill.
  int SkillRamdomOpenLevel = 6;
  /// How many seconds an ice hit slows an enemy.
  float iceTime = 2;
  /// Poison, thunder and the rest.
  SkillConfig posion, Tunder, coin, fire, ice;

 private:
  // Early, since its readers start up in no fixed order.
  void OnLoaded() override {
    if (!GetObject().IsTemplate()) Instance = this;
  }
};

}  // namespace game
