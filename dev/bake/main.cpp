#include <fmt/core.h>

#include <map>
#include <string_view>

#include "bake/steps.h"
#include "engine/base/files.h"

int main(int argc, char** argv) {
  const std::map<std::string, void (*)(const bake::Folders&)> steps = {
      {"files", bake::BakeFiles},
      {"models", bake::BakeModels},
      {"sounds", bake::BakeSounds},
      {"fonts", bake::BakeFonts},
      {"pictures", bake::BakePictures},
      {"templates", bake::BakeTemplates},
      {"record", nullptr},
      {"compare", nullptr},
  };
  const bool mending = argc == 4 && argv[1] == std::string_view("mend");
  const bool checked = argc == 8 && argv[5] == std::string_view("--check");
  if (!mending && ((argc != 5 && !checked) || !steps.contains(argv[1]))) {
    fmt::print(stderr,
               "usage: rampart-bake STEP CONTENT-FOLDER OUTPUT-FOLDER WORK-FOLDER [--check CHECKER PART]\n"
               "       rampart-bake mend BUILT-CONTENT INSTALLED-CONTENT\n");
    return 2;
  }
  try {
    if (mending) return bake::MendInstall(argv[2], argv[3]), 0;
    const std::string step = argv[1];
    const bake::Folders folders{argv[2], argv[3], argv[4]};
    engine::SetContentRoot(folders.output);
    if (step == "record") {
      bake::RecordContent(folders);
    } else if (step == "compare") {
      bake::CompareOutput(folders);
    } else {
      const auto check = checked ? std::optional<bake::StepCheck>({argv[6], argv[7]}) : std::nullopt;
      bake::RunRecordedStep(step, steps.at(step), folders, check);
    }
  } catch (const std::exception& error) {
    // A step whose check failed has been told why already.
    if (*error.what() != '\0') fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}
