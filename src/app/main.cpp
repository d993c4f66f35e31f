/*
 * Parses the command line, builds the application, the window and the mixer in that order, loads
 * the first scene and hands the runtime to the display; an exception on the way ends as one line
 * and a failing exit status.
 */
#include <CLI/CLI.hpp>
#include <random>

#include "app/application.h"
#include "engine/audio/mixer.h"
#include "engine/canvas/sprite.h"
#include "engine/window/display.h"
#include "sdk/settings.h"

int main(int argc, char** argv) {
  CLI::App parser("Merge robots, hold the fence.", "rivet-rampart");
  app::Options options;
  if (const auto status = app::ParseCommandLine(parser, options, argc, argv)) return *status;

  // The objects live inside the block, so they are already destroyed when the handler prints its
  // line.
  try {
    app::Application application(options, {.seed = std::random_device()()}, engine::LogLevel::Warning);
    engine::Display display({.title = sdk::Settings().productName, .size = options.size});
    display.SetIcon(engine::Sprite("hud/app_icon"));
    engine::Mixer mixer;
    application.Runtime().LoadFirstScene();
    display.Run(application.Runtime());
  } catch (const std::exception& error) {
    return app::ReportFailure(parser.get_name(), error.what());
  }
}
