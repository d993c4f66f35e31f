/*
 * Turns the command line into driver options, then lets one driver answer commands from standard
 * input on standard output until they end. An exception from the driver or a command becomes a
 * reported failure and its exit status.
 */
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "drive/commands.h"

int main(int argc, char** argv) {
  CLI::App parser("Runs the game without a window, one command a line; see docs/driver.md.", "rampart-drive");
  drive::DriverOptions options{.echoFrom = engine::LogLevel::Info};
  parser.add_option("--seed", options.seed, "Seeds the game's random numbers")->type_name("N");
  const auto setNow = [&](const std::string& text) {
    const auto now = engine::DateTime::Parse(text);
    // Thrown as the parser's own error type, so a bad time is treated like other bad arguments.
    if (!now) throw CLI::ValidationError("--now", "'" + text + "' is not a time such as 2030-01-15T12:00:00");
    options.now = *now;
  };
  parser.add_option_function<std::string>("--now", setNow, "The local clock at the start")->type_name("TIME");
  // The options are filled in here, so the driver must be made after this.
  if (const auto status = app::ParseCommandLine(parser, options.game, argc, argv)) return *status;

  // A reader that goes away ends the run as the end of the input does, with a save.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    drive::Driver driver(options);
    drive::RunCommands(driver, std::cin, std::cout);
  } catch (const std::exception& error) {
    return app::ReportFailure(parser.get_name(), error.what());
  }
}
