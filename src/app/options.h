#pragma once

#include <optional>
#include <string>

#include "engine/render/bitmap.h"

namespace CLI {
class App;
}

namespace app {

/// What the game and the driver both take on their command lines.
struct Options {
  /// Empty for the user's data folder.
  std::string dataFolder;
  /// A JSON object that overrides the packaged settings; empty for none.
  std::string settingsFile;
  engine::PixelSize size{540, 960};
};

/// Adds the shared options to those that `parser` already has, and parses. Gives an exit status when the program is to
/// end here: it has then printed its help, or one line saying what is wrong.
std::optional<int> ParseCommandLine(CLI::App& parser, Options& options, int argc, const char* const* argv);

/// Prints the one line with which a program gives up, and returns its exit status.
int ReportFailure(const std::string& program, const std::string& problem);

}  // namespace app
