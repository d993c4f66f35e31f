#include <filesystem>

#include "bake/steps.h"

namespace bake {

void BakeFiles(const Folders& folders) {
  namespace fs = std::filesystem;
  fs::create_directories(folders.output);
  for (const char* name : {"tables", "shaders", "streaming", "settings.json"}) {
    const fs::path from = fs::path(folders.source) / name;
    const fs::path to = fs::path(folders.output) / name;
    fs::remove_all(to);
    if (fs::exists(from)) fs::copy(from, to, fs::copy_options::recursive);
  }
}

}  // namespace bake
