/*
 * Plays into a boss fight at a tall and a wide screen size, each from freshly seeded progress, and
 * checks that the boss appears between mid-screen and the top bars while the camera stays put.
 */
#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/merge_enemy.h"
#include "engine/render/camera.h"
#include "tests/play/play_test.h"

namespace play {
namespace {

using BossArrivalTest = PlayTest;

TEST_F(BossArrivalTest, ABossStepsOutInFullViewOnceItsWarningHasPassedAndTheViewHoldsStill) {
  // The top bar and the stage's progress bar beneath it, as a share of the screen's height.
  constexpr float kTopBarShare = 250.0f / 1920;
  for (const engine::PixelSize size : {engine::PixelSize{540, 960}, engine::PixelSize{1280, 800}}) {
    SCOPED_TRACE(size.width);
    options.game.size = size;
    SeedProgress(R"({"WaveLevel": 8, "_HighestUpgradeLevel": 10, "InventoryData": {
        "0": {"Level": 10, "IsAvailable": true}, "1": {"Level": 9, "IsAvailable": true}}})");
    SeedPref("isIntoBossFight", 0);
    StartPlaying();
    game->Wait(10);
    game->TapButton("IntoBossBtn.OnClickBtn");
    const auto boss = [] {
      for (const auto& enemy : game::MergeEnemyManager::instance()->Enemies()) {
        if (enemy->IsBoss()) return enemy;
      }
      // An empty reference converts to false, which keeps the wait below polling until a boss is
      // listed.
      return engine::Ref<game::MergeEnemy>();
    };
    // Fatal on failure, since the lines below dereference the boss.
    ASSERT_TRUE(WaitUntil([&] { return static_cast<bool>(boss()); }, 10));
    EXPECT_FALSE(IsOpen("TipBoss"));
    const engine::Camera& camera = *engine::Camera::Main();
    const engine::Object& aim = *boss()->AimTransform();
    // Heights on the screen, from 0 at its foot to 1 at its top.
    const float head = camera.WorldToViewport(aim.Child(0).Position()).y;
    const float feet = camera.WorldToViewport(boss()->GetObject().Position()).y;
    // 250 / 1920 is about 0.13, so the head must stay below about 0.87 of the height.
    EXPECT_LT(head, 1 - kTopBarShare);
    EXPECT_GT(feet, 0.5f);
    // Held by value, so each later frame is compared with this first position.
    const engine::Vec3 view = camera.Position();
    for (int frame = 0; frame < 30; ++frame) {
      game->Step();
      EXPECT_EQ(camera.Position(), view) << "the view holds still as the boss comes, frame " << frame;
    }
    Kill();
  }
}

}  // namespace
}  // namespace play
