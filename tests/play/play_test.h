#pragma once

#include "drive/driver.h"
#include "sdk/desktop/desktop.h"
#include "support/engine_test.h"
#include "support/temp_folder.h"

namespace play {

/// Plays the real game on a data folder of its own. Any logged error that the test does not take from `log` fails it.
///
///     SeedProgress(R"({"Gems": 50})");
///     StartPlaying();
///     game->TapButton("BuyTurretButton.OnClicked");
///     EXPECT_EQ(drive::Slots()[0].level, 1);
///
/// drive/driver.h has the actions and drive/state.h what can be seen; the game's own classes can be called too.
class PlayTest : public testing::Test {
 protected:
  PlayTest();

  // Before a start.

  /// Deletes the save and every copy of it, as a player who starts afresh.
  void ForgetSave();
  /// Puts these members into the saved progress; it keeps its others.
  void SeedProgress(const std::string& json);
  void SeedPref(const std::string& key, const engine::Value& value);
  void OverrideSettings(const engine::Value::Map& settings);

  /// Starts the game and runs its first frame.
  void Start();
  /// Starts as a player who has seen the comic and the tutorial, and waits until the loading panel has gone.
  void StartPlaying();
  /// Closes the game as the player would, or ends it with no chance to save. The next start continues the wall clock.
  void Quit();
  void Kill();
  /// Quits, and starts again that much later, waiting until the loading panel has gone.
  void Restart(double secondsAway = 0);

  /// Runs frames until the condition holds; false when it has not within that much real time.
  [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, double seconds = 30);
  static bool IsOpen(const std::string& form);
  /// Whether a visible text contains this.
  static bool Shows(const std::string& text);
  /// The arguments of each such call to a platform stand-in since the last `ForgetCalls`.
  std::vector<engine::Value> CallsTo(const std::string& service, const std::string& call);
  /// The names of the analytics events since the last `ForgetCalls`.
  std::vector<std::string> Events();
  void ForgetCalls();

  support::LogWatch log;
  support::TempFolder folder;
  drive::DriverOptions options;
  std::unique_ptr<drive::Driver> game;

 private:
  void WaitForLoading();

  std::vector<sdk::Call> _calls;
};

}  // namespace play
