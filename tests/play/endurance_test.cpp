#include <fmt/format.h>
#include <malloc.h>

#include <csignal>
#include <thread>

#include "battle/enemies/enemy_manager.h"
#include "battle/turrets/merge_turret.h"
#include "core/progress/merge_progress.h"
#include "engine/scene/scenes.h"
#include "engine/store/key_value_store.h"
#include "support/process.h"
#include "tests/play/long_play_test.h"

namespace play {
namespace {

using engine::Value;
using EnduranceTest = LongPlayTest;

int CountUnder(const engine::Object& object) {
  int count = 1;
  for (const auto& child : object.Children()) count += CountUnder(*child);
  return count;
}

/// The robots are left out, since how full the board is would hide any trend.
int ObjectsBesideRobots() {
  int count = engine::Scenes::ObjectCount();
  for (const auto& robot : game::MergeEnemyManager::getMergeTurretList()) count -= CountUnder(robot->GetObject());
  return count;
}

// From the late save, where no new robot or map is left to load and all growth would be a leak.
TEST_F(EnduranceTest, ObjectsAndMemoryStayFlat) {
  constexpr int kSpans = 10;
  const double spanSeconds = Share(6, 60) * kMinute;
  SeedEra(Era::Late);
  Start();
  autoplay::Autoplayer player(*game, 1);
  std::vector<double> objects, megabytes;
  for (int span = 0; span < kSpans; ++span) {
    // The least of each, since both rise and fall with the battle.
    objects.push_back(INFINITY);
    megabytes.push_back(INFINITY);
    const auto sample = [&] {
      log.TakeInfos();
      log.TakeWarnings();
      objects.back() = std::min<double>(objects.back(), ObjectsBesideRobots());
      megabytes.back() = std::min(megabytes.back(), static_cast<double>(mallinfo2().uordblks) / 1e6);
      return false;
    };
    player.PlayUntil(sample, spanSeconds);
  }
  fmt::print("objects: {}\nheap, MB: {:.1f}\n", fmt::join(objects, " "), fmt::join(megabytes, " "));
  EXPECT_LE(objects.back(), 1.15 * objects[kSpans / 2 - 1]);
  EXPECT_LE(megabytes.back(), 1.1 * megabytes[kSpans / 2 - 1]);
  EXPECT_TRUE(WavesGoOn());
}

/// The progress in the last whole answer to `state`; null when there was none.
Value LastReported(const std::string& answers) {
  const size_t end = answers.rfind("]}\n");
  if (end == answers.npos) return {};
  const size_t start = answers.rfind('\n', end) + 1;
  return engine::ParseJson(answers.substr(start, end + 2 - start)).value()["progress"];
}

TEST_F(EnduranceTest, AKillAtAnyMomentLeavesTheLastCompletedSave) {
  // Each pause saves, stamped with a later time than the one before, and `state` then reports what it saved.
  std::string commands;
  for (int i = 0; i < 5000; ++i) commands += "wait 0.25\nclock 1\npause\nstate\nresume\n";
  const auto stamp = [](const Value& progress) { return progress["LogOutTime"].AsString(); };
  engine::RandomStream chance(1);
  SeedEra(Era::Middle);
  int afterASave = 0;

  for (int kill = 0; kill < Share(8, 200); ++kill) {
    options.now = options.now.AddSeconds(3 * kHour);
    support::Process child({support::Process::Program("rampart-drive"), "--data-dir", folder.Path(), "--now",
                            options.now.Format("yyyy-MM-dd") + "T" + options.now.Format("HH:mm:ss")},
                           commands);
    // One in four dies while it is still starting.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (kill % 4 != 0 && LastReported(child.Output()).IsNull() && std::chrono::steady_clock::now() < patience) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(chance.Range(0, 200'000)));
    child.Signal(SIGKILL);
    ASSERT_EQ(child.Wait(), -SIGKILL) << child.Errors();

    const Value reported = LastReported(child.Output());
    game = std::make_unique<drive::Driver>(options);
    const Value found = engine::ParseJson(engine::Prefs().GetString(game::MergeProgress::kStoreKey)).value();
    game->Step();
    ASSERT_GE(Stage(), 14) << "kill " << kill;
    if (!reported.IsNull()) {
      ++afterASave;
      ASSERT_GE(stamp(found), stamp(reported)) << "kill " << kill;
      ASSERT_EQ(drive::Progress()["InventoryData"], reported["InventoryData"]) << "kill " << kill;
    }
    game.reset();
  }
  EXPECT_GE(afterASave, Share(6, 150));
}

}  // namespace
}  // namespace play
