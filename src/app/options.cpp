/*
 * Adds the shared options to a caller's parser, parses, and turns the outcome into either no
 * value, meaning carry on, or an exit status.
 */
#include "app/options.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>

namespace app {
namespace {

engine::PixelSize ParseSize(const std::string& text) {
  constexpr int kSmallest = 16, kLargest = 8192;
  int width = 0, height = 0;
  char rest = 0;
  // The trailing `%c` catches leftovers: "540x960" fills two fields and passes, "540x960p" fills
  // three and is refused, "540" fills one. Five digits at most are read per side, so a long number
  // cannot overflow an int.
  if (std::sscanf(text.c_str(), "%5dx%5d%c", &width, &height, &rest) != 2 || std::min(width, height) < kSmallest ||
      std::max(width, height) > kLargest) {
    throw CLI::ValidationError("--size",
                               fmt::format("'{}' is not WxH with sides of {} to {}", text, kSmallest, kLargest));
  }
  return {width, height};
}

}  // namespace

std::optional<int> ParseCommandLine(CLI::App& parser, Options& options, int argc, const char* const* argv) {
  parser.add_option("--data-dir", options.dataFolder, "Where the save and the log go (default: your data folder)")
      ->type_name("DIR");
  parser.add_option("--settings", options.settingsFile, "A JSON object that overrides the packaged settings")
      ->type_name("FILE");
  parser
      .add_option_function<std::string>(
          "--size", [&](const std::string& text) { options.size = ParseSize(text); },
          "The window's size in pixels (default: 540x960)")
      ->type_name("WxH");
  try {
    parser.parse(argc, argv);
    // `CLI::Success` derives from `CLI::ParseError`, so its handler has to come first, or a
    // request for help would end as a failure.
    return std::nullopt;
  } catch (const CLI::Success& help) {
    return parser.exit(help);
  } catch (const CLI::ParseError& error) {
    return ReportFailure(parser.get_name(), error.what());
  }
}

int ReportFailure(const std::string& program, const std::string& problem) {
  fmt::print(stderr, "{}: {}\n", program, problem);
  return EXIT_FAILURE;
}

}  // namespace app
