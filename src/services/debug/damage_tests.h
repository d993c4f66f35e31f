#pragma once

#include "tools/prelude.h"

namespace engine {
class Text;
}

// Components for scenes that measure the turrets. The game's own scene has none of them.
namespace game {

class MergeEnemy;
class MergeTurret;

/// Makes its enemy a dummy that stands still and only counts the damage it takes.
class TestDamageCollect : public Component {
 public:
  static void Describe(Schema<TestDamageCollect>& schema);

  /// Counts a hit and shows the total.
  void Add(float damage);
  void Reset();

  Ref<engine::Text> text;
  /// The damage so far.
  float demage = 0;

 private:
  void OnFirstFrame() override { demage = 0; }
};

/// Holds a dummy and one turret of each level, as children named "Level 1" to "Level 30".
class forceEnemy : public Component {
 public:
  static constexpr int kLevels = 30;

  static void Describe(Schema<forceEnemy>& schema);
  void init();

  Ref<MergeEnemy> enemy;
  /// By level - 1; empty where one is missing.
  std::vector<Ref<MergeTurret>> list;
};

/// Names the level of a turret in a measuring scene.
class ForceLevel : public Component {
 public:
  static void Describe(Schema<ForceLevel>& schema);

  int level = 0;
};

/// Lets two sets of turrets fire level by level, and keeps the ratios of their damage in the progress.
class TestAnalyseDamage : public Component {
 public:
  static void Describe(Schema<TestAnalyseDamage>& schema);
  Routine analyse();

 private:
  void OnFirstFrame() override;

  /// The set under test, and the one it is measured against.
  Ref<forceEnemy> _new, _old;
  Ref<TestDamageCollect> _newTest, _oldTest;
};

/// Shows only its child number `nIndex`.
class TestDamage : public Component {
 public:
  static void Describe(Schema<TestDamage>& schema);
  void refresh();

  int nIndex = 0;

 private:
  void OnFirstFrame() override;
  void OnFrame() override;

  /// The one shown.
  int nIndexCash = 0;
  std::vector<Ref<Object>> tus;
};

}  // namespace game
