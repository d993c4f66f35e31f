/*
 * Turns key presses into changes of the saved progress, and shows the map again where the stage
 * has changed. Each key is tested through DeveloperKeyDown(), so with the setting off none of them
 * acts. The tests are independent: several keys can act in one frame, in the order written, with
 * the wipe first.
 */
#include "core/boot/developer_keys.h"

#include "core/boot/level_switch.h"
#include "core/data/common.h"
#include "core/progress/merge_progress.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "sdk/settings.h"
#include "ui/screens/world_map.h"

namespace game {
namespace {

void ShowMap(int map) {
  if (LevelSwitch::instance) LevelSwitch::instance->switchLevel(map, true);
}

// The 0 is below the first map, and switchLevel() raises it to 1. The active scene is loaded again
// last, after the save is cleared.
void Wipe() {
  MergeProgress::Clear();
  engine::LogInfo("clearData");
  ShowMap(0);
  engine::Scenes::Load(engine::Scenes::Active());
}

// The new wave level is stored before the map is chosen. An existing FormEach decides which map
// that is; without one, the progress does.
void MoveStage(int by) {
  MergeProgress& progress = MergeProgress::Instance();
  progress.SetWaveLevel(progress.getVirtual60Level() + by);
  ShowMap(FormEach::Instance ? FormEach::Instance->idex : progress.currentMapNub());
}

}  // namespace

bool DeveloperKeyDown(std::string_view key) { return sdk::Settings().developerKeys && engine::Input::KeyPressed(key); }

void ServeDeveloperKeys() {
  MergeProgress& progress = MergeProgress::Instance();
  if (DeveloperKeyDown("Delete")) Wipe();
  if (DeveloperKeyDown("Insert")) progress.SetBuilderLevel(progress.builderLevel() + 1);
  if (DeveloperKeyDown("Home")) {
    progress.ChangeGems(1);
    engine::LogInfo("Add Gems");
  }
  if (DeveloperKeyDown("PageUp")) {
    Common::AddCurrency(Common::kCoins, 1000, true);
    engine::LogInfo("Add Coins");
  }
  if (DeveloperKeyDown("PageDown")) {
    Common::AddCurrency(Common::kGems, 10, true);
    engine::LogInfo("Add Gems");
  }
  if (DeveloperKeyDown("Up")) MoveStage(1);
  if (DeveloperKeyDown("Down")) MoveStage(-1);
}

}  // namespace game
