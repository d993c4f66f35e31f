#include "app/application.h"

#include <cstdlib>

#include "app/components.h"
#include "app/content_check.h"
#include "core/economy/offline_manager.h"
#include "core/economy/treasure_chest_control.h"
#include "core/progress/merge_progress.h"
#include "engine/assets/content_record.h"
#include "engine/base/files.h"
#include "engine/base/value.h"
#include "engine/scene/scenes.h"
#include "engine/store/key_value_store.h"
#include "sdk/desktop/cards.h"
#include "sdk/settings.h"
#include "ui/screens/loot_box.h"
#include "ui/screens/spin_wheel.h"

namespace app {
namespace {

std::string UserDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (data && data[0] == '/') return std::string(data) + "/rivet-rampart";
  if (home && home[0]) return std::string(home) + "/.local/share/rivet-rampart";
  throw engine::Error("HOME is not set; name a data folder with --data-dir");
}

void OverrideSettings(sdk::AppSettings& settings, const std::string& file) {
  try {
    const auto text = engine::ReadFile(file);
    if (!text) throw engine::Error("it cannot be read");
    const auto json = engine::ParseJson(*text);
    if (!json) throw engine::Error("it is not valid JSON");
    settings.Override(*json);
  } catch (const std::exception& error) {
    throw engine::Error("bad settings file {}: {}", file, error.what());
  }
}

/// Stops the start with one line when the scene it starts on cannot load, as it does on a damaged install.
void CheckFirstScene() {
  try {
    engine::Scenes::CheckLoads(0);
  } catch (const std::exception& error) {
    const std::string& root = engine::ContentRoot();
    throw engine::Error("the scene {} in {} cannot load: {}; mend it under content/ and {}", engine::Scenes::Name(0),
                        engine::Printable(root), error.what(), ContentRemedy(root));
  }
}

engine::EngineOptions WithTheGameScene(engine::EngineOptions options) {
  if (options.scenes.empty()) options.scenes = {"Main"};
  return options;
}

}  // namespace

Application::Application(const Options& options, engine::EngineOptions engineOptions,
                         std::optional<engine::LogLevel> echoFrom)
    : _log(echoFrom), _runtime(WithTheGameScene(std::move(engineOptions))) {
  RegisterAllComponents();
  const bool checkedBefore = engine::IsKnownWhole(engine::ContentRoot());
  CheckContent();
  // A scene that cannot load would leave the window open on nothing, with the save already read.
  if (!checkedBefore) CheckFirstScene();
  sdk::AppSettings& settings = sdk::Settings();
  if (!options.settingsFile.empty()) OverrideSettings(settings, options.settingsFile);
  settings.dataFolder = options.dataFolder.empty() ? UserDataFolder() : options.dataFolder;
  // What these grant once is paid into the progress: they come from the same file as the progress that the game
  // plays, which the store settles as it opens, before anything reads them.
  engine::Prefs().Tie(game::MergeProgress::kStoreKey,
                      {game::FormSpin::kOwedPrizeKey, game::OfflineManager::kKeptKey,
                       game::TreasureChestControl::kWaitingGiftsKey, game::FormRewards::kOfferedBoxesKey},
                      &game::MergeProgress::ProblemWith);
  // The store claims the folder, so a second game stops here, before it can touch the first one's log.
  engine::Prefs().Open(settings.dataFolder);
  _log.Open(settings.dataFolder + "/rivet-rampart.log");
  sdk::ShowSimulatedCards();
  engine::LogInfo("{} {}", settings.productName, settings.version);
}

}  // namespace app
