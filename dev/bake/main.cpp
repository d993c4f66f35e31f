#include <fmt/core.h>

#include <map>
#include <string_view>
#include <vector>

#include "bake/steps.h"
#include "engine/base/files.h"

int main(int argc, char** argv) {
  const std::map<std::string, void (*)(const bake::Folders&)> steps = {
      {"files", bake::BakeFiles}, {"models", bake::BakeModels},     {"sounds", bake::BakeSounds},
      {"fonts", bake::BakeFonts}, {"pictures", bake::BakePictures}, {"templates", bake::BakeTemplates},
      {"compare", nullptr},
  };
  const bool mending = argc == 4 && argv[1] == std::string_view("mend");
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string checker;
  if (arguments.size() > 2 && arguments[arguments.size() - 2] == "--check") {
    checker = arguments.back();
    arguments.resize(arguments.size() - 2);
  }
  // The folder of the marks may follow the work folder; only the last step checks.
  const bool usable = !arguments.empty() && (steps.contains(arguments[0]) || arguments[0] == "record") &&
                      (arguments.size() == 4 || arguments.size() == 5) && (arguments[0] == "record") != checker.empty();
  if (!mending && !usable) {
    fmt::print(stderr,
               "usage: rampart-bake STEP CONTENT-FOLDER OUTPUT-FOLDER WORK-FOLDER [MARKS-FOLDER]\n"
               "       rampart-bake record CONTENT-FOLDER OUTPUT-FOLDER WORK-FOLDER [MARKS-FOLDER] --check CHECKER\n"
               "       rampart-bake mend BUILT-CONTENT INSTALLED-CONTENT\n");
    return 2;
  }
  try {
    if (mending) return bake::MendInstall(argv[2], argv[3]), 0;
    const std::string& step = arguments[0];
    const bake::Folders folders{arguments[1], arguments[2], arguments[3], arguments.size() == 5 ? arguments[4] : ""};
    engine::SetContentRoot(folders.output);
    if (step == "record") {
      bake::RecordContent(folders, checker);
    } else if (step == "compare") {
      bake::CompareOutput(folders);
    } else {
      bake::RunRecordedStep(step, steps.at(step), folders);
    }
  } catch (const std::exception& error) {
    // A step whose check failed has been told why already.
    if (*error.what() != '\0') fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}
