/*
 * Measures turret damage by letting pairs of turrets fire at dummies and comparing the two totals.
 * `TestAnalyseDamage` has both `forceEnemy` sets collect their turrets, then runs a routine that
 * turns on one pair at a time and reads the `TestDamageCollect` meters. The ratios go into the
 * shared progress, keyed by level from 1. `TestDamage` stands apart and just switches which child
 * is shown.
 */
#include "services/debug/damage_tests.h"

#include "battle/enemies/merge_enemy.h"
#include "battle/turrets/merge_turret.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/text.h"

namespace game {

void TestDamageCollect::Describe(Schema<TestDamageCollect>& schema) { schema.Field("text", &TestDamageCollect::text); }

void TestDamageCollect::Add(float damage) {
  demage += damage;
  if (text) text->SetText(fmt::format("{}", demage));
}

void TestDamageCollect::Reset() {
  demage = 0;
  // Adding nothing refreshes the text, so the display falls back to 0 together with the total.
  Add(0);
}

void forceEnemy::Describe(Schema<forceEnemy>& schema) {
  schema.Field("enemy", &forceEnemy::enemy).Handler("init", &forceEnemy::init);
}

void forceEnemy::init() {
  list.clear();
  for (int level = 1; level <= kLevels; ++level) {
    const Ref<Object> child = GetObject().Find(fmt::format("Level {}", level));
    // A missing turret still takes a place, which keeps level n at index n - 1 and the list at 30
    // entries.
    list.push_back(child ? child->GetComponent<MergeTurret>() : nullptr);
  }
}

void ForceLevel::Describe(Schema<ForceLevel>& schema) { schema.Field("level", &ForceLevel::level); }

void TestAnalyseDamage::Describe(Schema<TestAnalyseDamage>& schema) {
  schema.Field("_new", &TestAnalyseDamage::_new)
      .Field("_old", &TestAnalyseDamage::_old)
      .Field("_newTest", &TestAnalyseDamage::_newTest)
      .Field("_oldTest", &TestAnalyseDamage::_oldTest);
}

void TestAnalyseDamage::OnFirstFrame() {
  // Both lists must be filled before the routine starts, since it reads them with `at`, which
  // throws on an empty list.
  _new->init();
  _old->init();
  StartRoutine(analyse());
}

Routine TestAnalyseDamage::analyse() {
  constexpr float kSettleSeconds = 2;  // for the last level's shots to land
  constexpr float kFiringSeconds = 20;
  // Starts with an empty table, so ratios from an earlier run do not linger for levels that get
  // skipped.
  MergeProgress::Instance().LevelDamgeScaleDic.emplace();
  for (int level = 1; level <= forceEnemy::kLevels; ++level) {
    const auto tested = _new->list.at(level - 1), reference = _old->list.at(level - 1);
    if (!tested || !reference || !_newTest || !_oldTest) {
      engine::LogWarning("The damage comparison skips level {}: a turret or a meter is missing", level);
      continue;
    }
    const auto setFiring = [&](bool firing) {
      for (const auto& turret : {tested, reference}) turret->GetObject().SetActive(firing);
    };
    const auto resetMeters = [this] {
      for (const auto& meter : {_newTest, _oldTest}) meter->Reset();
    };

    resetMeters();
    co_await engine::Seconds(kSettleSeconds);
    // Shots still in flight during the pause were counted after the first reset. This second one
    // drops them, so only the 20 seconds of firing are measured.
    resetMeters();
    setFiring(true);
    co_await engine::Seconds(kFiringSeconds);
    setFiring(false);

    auto& ratios = MergeProgress::Instance().LevelDamgeScaleDic;
    // New damage of 150 against old damage of 100 stores 1.5. If the old meter is at 0, the
    // division gives infinity or NaN and the level gets no entry.
    if (const float ratio = _newTest->demage / _oldTest->demage; ratios && std::isfinite(ratio))
      (*ratios)[level] = ratio;
  }
}

void TestDamage::Describe(Schema<TestDamage>& schema) { schema.Field("nIndex", &TestDamage::nIndex); }

void TestDamage::OnFirstFrame() {
  tus = GetObject().Children();
  nIndexCash = nIndex;
  refresh();
}

void TestDamage::OnFrame() {
  // The cached index is updated before `refresh` runs, because `refresh` reads the cache and not
  // `nIndex`.
  if (std::exchange(nIndexCash, nIndex) != nIndex) refresh();
}

void TestDamage::refresh() {
  // An index outside the children matches none of them and hides them all.
  for (int index = 0; const Ref<Object>& turret : tus) turret->SetActive(index++ == nIndexCash);
}

}  // namespace game
