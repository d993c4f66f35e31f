/*
 * Measures combat by its results: the amounts that reach an enemy, the places where shots land and
 * the coins paid out. A target is put on the lane and held still, its hits are collected through
 * its damage event, and the test lets the game run for a set time. Expected amounts come from the
 * economy and skill settings and not from fixed numbers, apart from a few ratios. Tests that
 * measure several stretches empty the list of hits between them.
 */
#include <numeric>

#include "battle/board/slot_containers.h"
#include "battle/effects/emoji.h"
#include "battle/enemies/damageable.h"
#include "battle/enemies/merge_enemy.h"
#include "battle/skills/skill_console.h"
#include "battle/skills/skill_system.h"
#include "battle/turrets/abilities.h"
#include "battle/turrets/animator_player.h"
#include "battle/turrets/fire_effects.h"
#include "battle/turrets/main_cannon.h"
#include "battle/turrets/merge_turret.h"
#include "battle/turrets/projectiles.h"
#include "core/economy/economy_manager.h"
#include "core/progress/merge_progress.h"
#include "engine/assets/templates.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scenes.h"
#include "tests/battle/battle_test.h"
#include "ui/forms/form_base.h"

namespace play {
namespace {

using namespace game;

// Floats near 1e20 lie about 9e12 apart, so a small hit does not change this life at all. Damage
// to such a target has to be read from its Damaged event and not from the life that is left.
constexpr float kEndlessLife = 1e20f;

class Combat : public BattleTest {
 protected:
  /// Collects the amount of every hit on the enemy.
  std::vector<float>& WatchHits(MergeEnemy& enemy) {
    // All watched enemies add to the same list. The returned reference shows later hits as well
    // and stays valid after TakeDamage has emptied it.
    enemy.GetDamageable().Damaged.Subscribe(nullptr, [this](Damageable&, float amount) { _hits.push_back(amount); });
    return _hits;
  }
  // Returns the sum and clears the list in one go, so a call whose result is dropped just starts a
  // new measurement.
  double TakeDamage() {
    const std::vector<float> hits = std::exchange(_hits, {});
    return std::accumulate(hits.begin(), hits.end(), 0.0);
  }
  static Object& AddExtra(const std::string& name, Ref<Object> parent = {}) {
    return engine::Instantiate(*engine::LoadTemplate("Battle/Extras/" + name), parent);
  }

 private:
  std::vector<float> _hits;
};

TEST_F(Combat, EveryTurretDealsAboutItsDamagePerSecond) {
  constexpr int kSeconds = 20;
  StartQuietWith({0, 0, 0, 0, 0, 0});
  WatchHits(AddTarget(kEndlessLife));
  for (int level = 1; level <= 45; ++level) {
    MergeTurretContainerManager::instance()->Buttons()[0]->Fill(level);
    // The first two seconds are thrown away, so that the change of turret and shots from the last
    // level do not count. The rest must reach 0.80 to 1.10 of the stated rate: 900 damage in 20
    // seconds from a turret of 50 per second gives 0.9.
    game->Wait(2);
    TakeDamage();
    game->Wait(kSeconds);
    EXPECT_NEAR(TakeDamage() / kSeconds / TurretOn(0).DamagePerSecond(), 0.95, 0.15) << "level " << level;
  }
  EXPECT_EQ(engine::FindComponents<ProjectileFxLinear>().size(), 0u) << "beams go back with their turret";
}

TEST_F(Combat, TheFireBoostQuadruplesAProjectileAndTheFenceDoublesTheShots) {
  StartQuietWith({12, 0, 0, 0, 0, 0});
  const std::vector<float>& hits = WatchHits(AddTarget(kEndlessLife));
  game->Wait(8);
  const float plain = hits.back();
  const size_t plainCount = hits.size();
  TakeDamage();

  // The finger stays down during this wait, because the doubled rate is for a turret held forward.
  // The list was just emptied, so its size covers these eight seconds alone and compares with the
  // eight before.
  game->Press(drive::Slots()[0].point);
  game->Move(ScreenPoint({0, 1, 25}));
  game->Wait(8);
  EXPECT_NEAR(hits.size(), 2 * plainCount, 3);
  game->Release();

  MergeProgress::Instance().AddFireX2TurboDueTime(60);
  // Three seconds let shots fired before the boost land first, as only the last hit is compared.
  game->Wait(3);
  EXPECT_FLOAT_EQ(hits.back(), 4 * plain);
}

TEST_F(Combat, TheDoubleShotsSecondRoundLandsWhereTheFirstWasAimedAndStillHurts) {
  StartQuietWith({12, 0, 0, 0, 0, 0});
  MergeEnemy& enemy = AddTarget(kEndlessLife);
  const std::vector<float>& hits = WatchHits(enemy);
  game->Wait(3);
  MergeTurret& turret = TurretOn(0);
  ASSERT_EQ(turret.FirstTarget(), &enemy);
  // From here on it shoots only when told.
  turret.SetEnabled(false);
  turret.Player()->SetEnabled(false);
  // Shots already in the air land during this wait and are then dropped from the list, so later
  // hits belong to the double shot alone.
  game->Wait(6);
  TakeDamage();

  // The aim point is kept before the shot, since the enemy is about to leave it. It runs for three
  // frames and stands still again, more than 2 units away.
  const Vec3 aimed = enemy.AimTransform()->Position();
  turret.GetComponent<MergeTurretProjectileEffect>()->SkillDoubleShoot(1, false);
  enemy.SetPace(60, 1);
  game->Step(3);
  enemy.SetPace(0, 1);
  ASSERT_GT(glm::distance(enemy.AimTransform()->Position(), aimed), 2) << "the enemy has stepped aside";

  std::map<const ProjectileFx*, Vec3> flying;
  std::vector<Vec3> landed;
  // The first ten frames run even with nothing in the air, so the loop does not end before the
  // shots appear. After that it ends once all have landed, or after 300 frames.
  for (int frame = 0; frame < 300 && (frame < 10 || !flying.empty()); ++frame) {
    game->Step();
    for (const Ref<ProjectileFx>& projectile : engine::FindComponents<ProjectileFx>()) {
      if (projectile->GetObject().IsActive()) flying[projectile.Get()] = projectile->Position();
    }
    // A shot counts as landed when its object goes inactive, and the last position seen while it
    // was active is taken as the place. The pointer is still read at that moment, so this relies
    // on shots being put away and not destroyed.
    std::erase_if(flying, [&](const auto& entry) {
      if (entry.first->GetObject().IsActive()) return false;
      landed.push_back(entry.second);
      return true;
    });
  }
  const size_t muzzles = turret.ProjectileSpawnTransform().size();
  ASSERT_EQ(landed.size(), 2 * muzzles);
  // One round goes to the old aim point and the other follows the enemy. With two muzzles that
  // makes four landings, two of them within 1 unit of the old point.
  EXPECT_EQ(std::ranges::count_if(landed, [&](const Vec3& point) { return glm::distance(point, aimed) < 1; }),
            std::ssize(landed) / 2);
  EXPECT_EQ(hits.size(), 2 * muzzles) << "the second round hurts its target from where it lands";
}

TEST_F(Combat, AnEnemyIsLeftAloneUntilAThirdOfItsLaneAndPaysOnceWhenItDies) {
  SeedProgress(R"({"WaveLevel": 4, "_Gold": 0})");
  StartQuietWith({6, 6, 6, 6, 6, 6});
  // The enemy is destroyed after its death, so the test holds a Ref, which turns false then, and
  // not a plain reference.
  const Ref<MergeEnemy> enemy = AddTarget(1, 0.2f);
  game->Wait(3);
  EXPECT_TRUE(enemy->GetDamageable().IsAlive());
  enemy->SetPace(1, 1);
  ASSERT_TRUE(WaitUntil([&] { return !enemy->GetDamageable().IsAlive(); }));
  // This hits an enemy that is already dead. A second payment for it would show in the final 4
  // coins.
  enemy->GetDamageable().justDamage(5);
  game->Wait(6);
  EXPECT_FALSE(enemy);
  EXPECT_EQ(MergeProgress::Instance().Gold(), 4);
}

TEST_F(Combat, DraggingAChargedTurretForwardCastsEachSkillOnce) {
  StartQuietWith({0, 0, 0, 0, 0, 0});
  MergeEnemy& enemy = AddTarget(kEndlessLife, 0.2f);  // out of reach of plain shots from a pad
  const std::vector<float>& hits = WatchHits(enemy);
  for (int kind = 0; kind < Skill::kTypeCount; ++kind) {
    const auto type = static_cast<Skill::eType>(kind);
    SCOPED_TRACE(Skill::GetNameByType(type));
    // Each skill gets a turret level of its own, kind plus 1, because skills are given to levels
    // and not to single turrets.
    MergeTurretContainerManager::instance()->Buttons()[0]->Fill(kind + 1);
    GiveSkill(kind + 1, type);
    const SkillConsle& console = *TurretOn(0).GetComponent<SkillConsle>();
    ASSERT_TRUE(console.skillready);
    game->Drag(drive::Slots()[0].point, ScreenPoint({0, 1, 21}));
    EXPECT_TRUE(console.PlayingSkill);
    game->Wait(1);
    EXPECT_EQ(enemy.slowTime > 0, type == Skill::eType::eIce);
    game->Wait(9);

    const SkillConfig& config = *SkillSystem::getconfig(type);
    const float full = EconomyManager::instance()->GetUnitEarnings(kind + 1) * config.normalParam * 1.01f *
                       DamageFactor(AffinityOf(enemy, type, 5));
    // A buff's ticks must land at almost full strength, while a single blast may lose up to 30
    // percent. The small margin above full allows for rounding.
    const auto isSkillHit = [&](float hit) {
      return hit >= full * (config.isBuff ? 0.999f : 0.7f) && hit <= full * 1.001f;
    };
    // A buff ticks through both of its phases: with times of 2 and 3 seconds and a tick each 0.5
    // seconds, it would hit 10 times. Other skills must hit exactly once, as their tolerance is 0.
    const float expected = config.isBuff ? (config.BuffItemTime + config.BuffeDamageTime) / config.BuffeDertaTime : 1;
    EXPECT_NEAR(std::ranges::count_if(hits, isSkillHit), expected, config.isBuff ? 1.5f : 0);
    EXPECT_NEAR(console.cashTime, 8, 0.3f) << "it charges again from the end of the cast";
    TakeDamage();
  }
  EXPECT_TRUE(engine::FindComponents<SkillEmoji>(engine::Search::IncludeInactive).empty());
}

TEST_F(Combat, AResistedHitRaisesTheShieldAndOnlyItsSplashHurts) {
  StartQuietWith({0, 0, 0, 0, 0, 0});
  GiveSkill(5, Skill::eType::eIce);
  MergeEnemy& skier = AddTarget(1e6f);
  skier.SetField("_level", 6);
  // The neighbour stands at the same place and is never hit directly, so the life it loses can
  // only come from the splash.
  MergeEnemy& neighbour = AddTarget(1e6f);
  int resisted = 0;
  for (int i = 0; i < 100; ++i) {
    const float before = skier.GetDamageable().CurrentLife;
    skier.GetDamageable().Damage(1, engine::kForward, 5, true);
    // A hit counts as resisted when it neither takes life nor slows the skier. Here a life of 1e6
    // is small enough for a float to show the loss of 1. Between 81 and 99 of the 100 hits must be
    // resisted.
    resisted += skier.GetDamageable().CurrentLife == before && skier.slowTime == 0;
  }
  EXPECT_NEAR(resisted, 90, 9);
  EXPECT_TRUE(skier.shield->IsActive());
  EXPECT_LT(neighbour.GetDamageable().LifeRatio(), 1);
  game->Wait(4.1);
  EXPECT_FALSE(skier.shield->IsActive());
}

TEST_F(Combat, TheSupportGunShellsWhatIsUnderTheFingerForSixSeconds) {
  SeedProgress(R"({"WaveLevel": 3})");
  StartWith({1, 0, 0, 0, 0, 0});
  MergeEnemy& enemy = AddTarget(kEndlessLife, 0.3f);
  const std::vector<float>& hits = WatchHits(enemy);
  const float bullet = EconomyManager::instance()->GetUnitEarnings(2) * 0.51f;
  game->TapButton("UISupportGun.OnFire");
  // With no finger on the screen the gun must not hit anything yet.
  game->Wait(1);
  EXPECT_TRUE(hits.empty());

  game->Press(ScreenPoint(enemy.AimTransform()->Position()));
  game->Wait(2);
  EXPECT_THAT(hits, testing::AllOf(testing::SizeIs(testing::Ge(6)), testing::Each(testing::FloatEq(bullet))));
  // The finger is still down from the press above, which the steering needs. Six units to the side
  // the enemy is only in reach of the blast, so the last hit must be weaker than a full bullet.
  SteerCrosshairTo(enemy.Position() + engine::kRight * 6.0f);
  game->Wait(5);
  EXPECT_THAT(hits.back(), testing::AllOf(testing::Ge(0.7f * bullet), testing::Lt(bullet))) << "a blast beside it";
  EXPECT_FALSE(CameraShoot::instance->GetObject().IsActive());
}

TEST_F(Combat, TheCannonButtonsGuideHoldsTimeOnlyUntilTheFirstTouch) {
  StartQuietWith({0, 0, 0, 0, 0, 0});
  AddExtra("CannonButton", FormBase::GetLayer("Pages"));
  game->Step();
  game->TapButton("zhupaostart.showZhupao");
  game->Wait(2.5);
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_TRUE(Shows("DRAG TO AIM!"));
  game->Tap({540, 1200});
  EXPECT_EQ(Time::Scale(), 1);

  game->Wait(7);
  // The charge follows the wall clock and not game time, so a jump and a single step are enough to
  // bring it to 90%.
  Time::JumpWallClock(530);
  game->Step();
  EXPECT_TRUE(Shows("90%"));
  game->TapButton("zhupaostart.seeVideo2GetZhuPao");
  // The text 90% contains 0% as well, so the wait also asks for 90% to be gone.
  EXPECT_TRUE(WaitUntil([] { return Shows("0%") && !Shows("90%"); }, 6)) << "the video fires it early";
}

TEST_F(Combat, TheDroneAndTheFireballWorkFromTheirTemplates) {
  StartQuietWith({0, 0, 0, 0, 0, 0});
  MergeEnemy& enemy = AddTarget(kEndlessLife);
  const std::vector<float>& hits = WatchHits(enemy);
  AddExtra("Drone").GetComponent<WrShoot>()->fire(enemy.GetObject());
  game->Wait(1);
  EXPECT_THAT(hits, testing::SizeIs(3));
  EXPECT_FLOAT_EQ(hits.at(0), EconomyManager::instance()->GetUnitEarnings(45) / 79.023779503734f);

  Object& fireball = AddExtra("Fireball");
  int casts = 0;
  AddExtra("FireballButton", FormBase::GetLayer("Pages"))
      .GetComponent<AbilityButton>()
      ->Clicked.Subscribe(nullptr, [&](AbilityButton& button) {
        ++casts;
        // The button only reports the click, and the handler decides where the ability strikes.
        button.Ability->Activate({0, 0, 30});
      });
  game->Step();
  game->Tap({540, 960});
  // The second tap comes while the button is still recharging and must not cast. The one after ten
  // more seconds must.
  game->Tap({540, 960});
  game->Wait(1.1);
  EXPECT_EQ(casts, 1);
  EXPECT_EQ(fireball.Find("Blast")->Position(), Vec3(0, 0, 30));
  EXPECT_EQ(fireball.Find("Blast")->LocalScale(), Vec3(1.5f));
  game->Wait(10);
  game->Tap({540, 960});
  EXPECT_EQ(casts, 2);
}

}  // namespace
}  // namespace play
