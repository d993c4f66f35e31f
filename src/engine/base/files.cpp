/*
 * Reads and writes whole files, and finds content under one folder kept for the whole process.
 * `ReadContent` joins its path to that folder on each call, so `SetContentRoot` affects only the
 * reads that come after it. A failed read gives an empty optional, while a failed write throws.
 */
#include "engine/base/files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/base/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string& Root() {
  // The first parent drops the program's name and the second its folder: /opt/game/bin/run gives
  // /opt/game/share/rivet-rampart.
  static std::string root = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share/rivet-rampart";
  return root;
}

}  // namespace

std::optional<std::string> ReadFile(const std::string& path) {
  std::error_code problem;
  const auto size = fs::file_size(path, problem);
  if (problem) return std::nullopt;
  std::string bytes(size, '\0');
  if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes))) return std::nullopt;
  return bytes;
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::error_code ignored;  // a folder that cannot be made fails the write below
  fs::create_directories(fs::path(path).parent_path(), ignored);
  // The flush comes before the test because a buffered write may meet a full disk only then.
  if (!std::ofstream(path, std::ios::binary).write(bytes.data(), std::ssize(bytes)).flush()) {
    throw Error("cannot write {}", path);
  }
}

std::vector<std::string> ListFiles(const std::string& folder, std::string_view suffix) {
  std::vector<std::string> names;
  std::error_code missing;
  // A folder that cannot be opened gives the end iterator, so the list is empty.
  for (const auto& entry : fs::recursive_directory_iterator(folder, missing)) {
    const std::string name = entry.path().lexically_relative(folder).generic_string();
    if (entry.is_regular_file() && name.ends_with(suffix)) names.push_back(name.substr(0, name.size() - suffix.size()));
  }
  std::ranges::sort(names);
  return names;
}

const std::string& ContentRoot() { return Root(); }

void SetContentRoot(std::string folder) { Root() = std::move(folder); }

std::optional<std::string> ReadContent(std::string_view path) { return ReadFile(fmt::format("{}/{}", Root(), path)); }

int LineOfByte(std::string_view text, size_t at) {
  int line = 1;
  for (size_t i = 0; i < std::min(at, text.size()); ++i) {
    // "\r\n" counts once, at its '\n'.
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++line;
  }
  return line;
}

}  // namespace engine
