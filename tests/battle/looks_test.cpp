/*
 * Checks what the player sees of models and fighters. The model test needs no running game and
 * reads the packed meshes straight from the content folder. The other starts a real battle and
 * watches a robot's head and a zombie's skin.
 */
#include "battle/enemies/damageable.h"
#include "battle/enemies/merge_enemy.h"
#include "battle/turrets/merge_turret.h"
#include "engine/base/files.h"
#include "engine/render/mesh_data.h"
#include "engine/render/renderer.h"
#include "tests/battle/battle_test.h"

namespace play {
namespace {

TEST(Models, AreAllThereAndStayWithinTheirTriangleBudgets) {
  struct Family {
    std::string folder;
    size_t count;
    uint32_t budget;
  };
  for (const auto& [folder, count, budget] :
       {Family{"robots", 45, 1600}, {"zombies", 10, 600}, {"bosses", 10, 1600}, {"maps", 6, 8000}}) {
    const auto names = engine::ListFiles(engine::ContentRoot() + "/models/" + folder, ".mesh");
    // The count must match exactly, so a missing model fails as well as a surplus one.
    EXPECT_EQ(names.size(), count) << folder;
    for (const std::string& name : names) {
      uint32_t triangles = 0;
      for (const auto& mesh : engine::UnpackMeshes(*engine::ReadContent("models/" + folder + "/" + name + ".mesh"))) {
        // Only the indices before shadowStart count, three to a triangle: 4800 of them make 1600,
        // the limit for a robot. A model's meshes are added up, so the budget holds for the whole
        // file.
        triangles += mesh.shadowStart / 3;
      }
      EXPECT_LE(triangles, budget) << folder << "/" << name;
    }
  }
}

using Looks = BattleTest;

TEST_F(Looks, ARobotFacesThePlayerUntilThereIsATargetWhichBlinksWhenHit) {
  StartWith({1});
  game->Wait(3);
  const auto head = TurretOn(0).GetObject().FindDescendant("Head");
  // Negative z points to the player and positive z up the field, where the target stands.
  EXPECT_LT(head->Forward().z, -0.5f);

  game::MergeEnemy& target = AddTarget(1e9f);
  const auto skin = target.GetComponentInChildren<engine::MeshRenderer>();
  ASSERT_TRUE(WaitUntil([&] { return skin->flash.a > 0; }));
  EXPECT_GT(head->Forward().z, 0.5f);
  // The flash has to fade within 0.3 seconds.
  EXPECT_TRUE(WaitUntil([&] { return skin->flash.a == 0; }, 0.3));
}

}  // namespace
}  // namespace play
