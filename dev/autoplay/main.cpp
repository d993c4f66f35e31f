/*
 * Reads the options, lets the autoplayer play until the wanted stage or the time limit, and prints
 * the journal's table. The driver calls the journal after each frame, and the journal in turn
 * tells the player when to stop. A stage not reached, errors logged by the game and exceptions all
 * end in a reported failure.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "autoplay/autoplayer.h"
#include "autoplay/journal.h"

int main(int argc, char** argv) {
  CLI::App parser("Plays the game without a window and prints how each stage went; see docs/balance.md.",
                  "rampart-autoplay");
  drive::DriverOptions options{.echoFrom = engine::LogLevel::Error};
  int stage = 31;
  double hours = 6;
  std::string picture;
  autoplay::Habits habits;
  parser.add_option("--seed", options.seed, "Seeds the game and the player")->type_name("N");
  parser.add_option("--stage", stage, "Stops on reaching this stage")->capture_default_str();
  parser.add_option("--hours", hours, "Gives up after so many hours of play")->capture_default_str();
  parser.add_option("--shot", picture, "Draws the last frame to this PNG file")->type_name("FILE");
  // The "!" makes the flag store false, so giving it turns the habit off.
  parser.add_flag("!--no-skills", habits.casts, "Casts no skills");
  parser.add_flag("!--no-cannon", habits.firesCannon, "Never fires the cannon");
  parser.add_flag("!--no-rewards", habits.takesRewards, "Leaves the tasks, the wheel and the gifts alone");
  std::string plain;
  parser
      .add_option("--plain", plain,
                  "Plays as a plainer player: buys, merges, opens chests, bins and visits the workshop; goes back to a "
                  "lost boss after a minute or at once")
      ->check(CLI::IsMember({"patient", "impatient"}));
  if (const auto status = app::ParseCommandLine(parser, options.game, argc, argv)) return *status;
  // Without one it would play on the user's own save.
  if (options.game.dataFolder.empty()) return app::ReportFailure(parser.get_name(), "--data-dir is required");

  if (!plain.empty()) {
    using Retry = autoplay::Habits::Retry;
    // This replaces all habits; the three that the flags above can turn off are off here too.
    habits = autoplay::Habits::Plain(plain == "patient" ? Retry::AfterAMinute : Retry::AtOnce);
  }

  try {
    drive::Driver game(options);
    autoplay::Journal journal;
    game.afterEachFrame = [&] { journal.Watch(); };
    // The first frame gives the journal its first record. PlayUntil tests its condition before it
    // acts, and back() needs a record by then.
    game.Step();
    const bool arrived = autoplay::Autoplayer(game, options.seed, habits)
                             .PlayUntil([&] { return journal.Stages().back().stage >= stage; }, hours * 3600);
    fmt::print("{}", journal.Table());
    // The table leaves out the stage still being played, so a run that timed out reports it here.
    // Started at 7200 s and played for 1800 s, it reads 150.0 min, 30.0 of them on it.
    if (!arrived) {
      const autoplay::StageRecord& last = journal.Stages().back();
      fmt::print("Still on stage {} after {:.1f} min, {:.1f} of them on it: {} waves and {} bosses lost there.\n",
                 last.stage, (last.startedAt + last.seconds) / 60, last.seconds / 60, last.wavesLost, last.bossesLost);
    }
    if (!picture.empty()) game.Screenshot(picture);
    game.Quit();
    // Read after Quit, so that errors logged while quitting can count too.
    if (game.ErrorCount() > 0) return app::ReportFailure(parser.get_name(), "the game logged errors");
    if (!arrived) return app::ReportFailure(parser.get_name(), fmt::format("stage {} was not reached", stage));
  } catch (const std::exception& error) {
    return app::ReportFailure(parser.get_name(), error.what());
  }
}
