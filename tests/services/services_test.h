#pragma once

#include "core/boot/application_manager.h"
#include "core/progress/merge_progress.h"
#include "sdk/desktop/desktop.h"
#include "services/components.h"
#include "support/engine_test.h"

namespace game {

/// The services as the application starts them, on the desktop stand-ins and without the game's scene.
class ServicesTest : public support::EngineTest {
 protected:
  ServicesTest() { RegisterServicesComponents(); }

  /// Returns the calls that starting made.
  std::vector<std::string> StartServices() {
    ApplicationManager::SingletonAndCreate(false, true);
    Wait(0.5);
    return TakeCalls();
  }

  /// Each call to a stand-in since the last time, as `service.call[arguments]`; with a prefix, only those.
  static std::vector<std::string> TakeCalls(const std::string& prefix = "") {
    std::vector<std::string> calls;
    for (const sdk::Call& call : sdk::Desktop().calls.Take()) {
      const std::string text = call.service + "." + call.call + engine::ToJson(call.args);
      if (text.starts_with(prefix)) calls.push_back(text);
    }
    return calls;
  }

  static std::vector<std::string> TakeEvents() {
    std::vector<std::string> names;
    for (const sdk::Call& call : sdk::Desktop().calls.Take()) {
      if (call.call == "LogEvent") names.push_back(call.args[0].AsString());
    }
    return names;
  }

  static MergeProgress& Progress() { return MergeProgress::Instance(); }
};

}  // namespace game
