#pragma once

#include "app/log_file.h"
#include "app/options.h"
#include "engine/engine.h"

namespace app {

/// One run of the game, short of a window and sound: the engine with its settings, its save and its log.
class Application {
 public:
  /// Throws one line saying what is wrong when the content is incomplete, the settings are broken or the data folder
  /// cannot be had; the save is not touched then.
  /// The scene is not loaded yet: call `Runtime().LoadFirstScene()` once all else is in place.
  Application(const Options& options, engine::EngineOptions engineOptions, std::optional<engine::LogLevel> echoFrom);

  engine::Engine& Runtime() { return _runtime; }

 private:
  LogFile _log;
  engine::Engine _runtime;
};

}  // namespace app
