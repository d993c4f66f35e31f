#include <filesystem>

#include "bake/steps.h"
#include "engine/base/files.h"
#include "engine/base/log.h"

namespace bake {

namespace fs = std::filesystem;

bool CopyBytes(const fs::path& from, const fs::path& to) {
  const std::optional<std::string> bytes = engine::ReadFile(from);
  if (!bytes) return false;
  engine::WriteFile(to, *bytes);
  return true;
}

void BakeFiles(const Folders& folders) {
  fs::create_directories(folders.output);
  for (const char* name : {"tables", "shaders", "streaming", "settings.json"}) {
    const fs::path from = fs::path(folders.source) / name;
    const fs::path to = fs::path(folders.output) / name;
    fs::remove_all(to);
    if (!fs::is_directory(from)) {
      if (fs::exists(from) && !CopyBytes(from, to)) throw engine::Error("cannot read {}", from.string());
      continue;
    }
    // The build's own rights, not those of the content: a folder that its owner may only read would keep the next
    // build from replacing what is in it.
    fs::create_directories(to);
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator(from, fs::directory_options::follow_directory_symlink)) {
      const fs::path copy = to / entry.path().lexically_relative(from);
      if (entry.is_directory()) {
        fs::create_directories(copy);
      } else if (!CopyBytes(entry.path(), copy)) {
        throw engine::Error("cannot read {}", entry.path().string());
      }
    }
  }
}

}  // namespace bake
