#include <fmt/core.h>

#include <map>
#include <string_view>

#include "bake/steps.h"
#include "engine/base/files.h"

int main(int argc, char** argv) {
  const std::map<std::string, void (*)(const bake::Folders&)> steps = {
      {"files", bake::BakeFiles}, {"models", bake::BakeModels},     {"sounds", bake::BakeSounds},
      {"fonts", bake::BakeFonts}, {"pictures", bake::BakePictures}, {"templates", bake::BakeTemplates},
      {"compare", nullptr},
  };
  const bool mending = argc == 4 && argv[1] == std::string_view("mend");
  const bool recording = argc == 7 && argv[1] == std::string_view("record") && argv[5] == std::string_view("--check");
  const bool stepping = argc == 5 && steps.contains(argv[1]);
  if (!mending && !recording && !stepping) {
    fmt::print(stderr,
               "usage: rampart-bake STEP CONTENT-FOLDER OUTPUT-FOLDER WORK-FOLDER\n"
               "       rampart-bake record CONTENT-FOLDER OUTPUT-FOLDER WORK-FOLDER --check CHECKER\n"
               "       rampart-bake mend BUILT-CONTENT INSTALLED-CONTENT\n");
    return 2;
  }
  try {
    if (mending) return bake::MendInstall(argv[2], argv[3]), 0;
    const std::string step = argv[1];
    const bake::Folders folders{argv[2], argv[3], argv[4]};
    engine::SetContentRoot(folders.output);
    if (step == "record") {
      bake::RecordContent(folders, argv[6]);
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
