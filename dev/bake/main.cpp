#include <fmt/core.h>

#include <map>

#include "bake/steps.h"
#include "engine/base/files.h"

int main(int argc, char** argv) {
  const std::map<std::string, void (*)(const bake::Folders&)> steps = {
      {"files", bake::BakeFiles},      {"models", bake::BakeModels},     {"sounds", bake::BakeSounds},
      {"fonts", bake::BakeFonts},      {"pictures", bake::BakePictures}, {"templates", bake::BakeTemplates},
      {"record", bake::RecordContent},
  };
  if (argc != 5 || !steps.contains(argv[1])) {
    fmt::print(stderr, "usage: rampart-bake STEP CONTENT-FOLDER OUTPUT-FOLDER WORK-FOLDER\n");
    return 2;
  }
  try {
    engine::SetContentRoot(argv[3]);
    steps.at(argv[1])({argv[2], argv[3], argv[4]});
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}
