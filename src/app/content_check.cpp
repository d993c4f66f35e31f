#include "app/content_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string_view>
#include <vector>

#include "core/data/csv_data.h"
#include "core/data/wave_config.h"
#include "engine/assets/content_record.h"
#include "engine/assets/documents.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/canvas/font.h"
#include "engine/canvas/sprite.h"
#include "engine/scene/scenes.h"

namespace app {
namespace {

namespace fs = std::filesystem;

/// A record is some 100 bytes a file; one far larger is not a record, and is not read.
constexpr uintmax_t kLargestRecord = uintmax_t(64) << 20;

/// A folder of the content, and the ending that at least one of its files must have.
struct ContentFolder {
  std::string_view name;
  std::string_view ending;
};

// Each is read by name or listed at some point of a run; tables and the wave table are checked file by file below.
constexpr ContentFolder kFolders[] = {
    {"animations", engine::kDocumentSuffix}, {"fonts", ""},        {"models", ".mesh"}, {"pictures", ".qoi"},
    {"scenes", engine::kDocumentSuffix},     {"shaders", ".vert"}, {"sounds", ".wav"},  {"tables", ".csv"},
    {"templates", engine::kDocumentSuffix},
};

/// A folder below that may not be read is passed over here, and named by the check of the files in it.
bool HoldsAny(const fs::path& folder, std::string_view ending) {
  std::error_code problem;
  for (fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, problem), end;
       !problem && entry != end; entry.increment(problem)) {
    if (entry->is_regular_file(problem) && entry->path().native().ends_with(ending)) return true;
  }
  return false;
}

/// Whether the content is in a build folder, where the build must be able to write to mend it.
bool InBuildFolder(const fs::path& prefix) {
  std::error_code ignored;
  return fs::exists(prefix / "CMakeCache.txt", ignored);
}

/// The folder where the game was built or installed: the content is its share/rivet-rampart.
fs::path PrefixOf(const std::string& root) { return fs::path(root).lexically_normal().parent_path().parent_path(); }

/// Throws when a folder on the way to the root may not be searched, or the root or a folder under it on the way to
/// `path` or at `path` may not be read or searched, by this user: building or installing again cannot mend that, so
/// the line names the folder and the rights it lacks instead. In a build folder it names all the rights that the
/// build needs there too, since the next build may have to replace what is in it.
void RefuseClosedFolder(const std::string& root, std::string_view path) {
  std::error_code ignored;
  const fs::path rootPath = fs::absolute(fs::path(root), ignored).lexically_normal();
  const fs::path prefix = PrefixOf(rootPath.string());
  const bool building = InBuildFolder(prefix);
  std::vector<fs::path> onTheWay;
  for (fs::path folder = rootPath; folder.has_relative_path(); folder = folder.parent_path()) {
    onTheWay.insert(onTheWay.begin(), folder);
  }
  const size_t rootAt = onTheWay.size() - 1;
  for (const fs::path& part : fs::path(path)) onTheWay.push_back(onTheWay.back() / part);
  for (size_t at = 0; at < onTheWay.size(); ++at) {
    const fs::path& folder = onTheWay[at];
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return;
    const bool content = at >= rootAt;
    // A folder on the way to the content need only be searched.
    const bool read = !content || faccessat(AT_FDCWD, folder.c_str(), R_OK, AT_EACCESS) == 0;
    const bool search = faccessat(AT_FDCWD, folder.c_str(), X_OK, AT_EACCESS) == 0;
    if (read && search) continue;
    const std::string shown = engine::Printable(folder.string());
    const bool ours = status.st_uid == geteuid();
    const bool builds = building && ours && (folder == prefix || folder.string().starts_with(prefix.string() + "/"));
    const std::string lacking = std::string(read ? "" : "r") + (search ? "" : "x");
    const std::string remedy = builds ? fmt::format("give it the rights that the build needs (chmod u+rwx {})", shown)
                               : ours ? fmt::format("give it those rights (chmod u+{} {})", lacking, shown)
                                      : "its owner can give it those rights";
    const char* denied = read ? "searched" : search ? "read" : "read or searched";
    throw engine::Error("the {}folder {} may not be {} (its mode is {:03o}); {}", content ? "content " : "", shown,
                        denied, status.st_mode & 0777, remedy);
  }
}

/// Reads the record, unless what is there is no file or far too large to be one.
std::vector<engine::RecordedFile> ReadRecord(const std::string& record, const std::string& remedy) {
  std::error_code problem;
  const fs::file_status status = fs::status(record, problem);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    throw engine::Error("the record of the content {} is not a regular file; {}", engine::Printable(record), remedy);
  }
  const uintmax_t size = fs::file_size(record, problem);
  if (!problem && size > kLargestRecord) {
    throw engine::Error("the record of the content {} is damaged (it has {} bytes); {}", engine::Printable(record),
                        size, remedy);
  }
  const std::optional<std::string> text = problem ? std::nullopt : engine::ReadFile(record);
  if (!text) {
    throw engine::Error("the record of the content {} is missing or cannot be read; {}", engine::Printable(record),
                        remedy);
  }
  try {
    return engine::ParseContentRecord(*text);
  } catch (const engine::Error& error) {
    throw engine::Error("the record of the content {} is damaged ({}); {}", engine::Printable(record), error.what(),
                        remedy);
  }
}

/// Every file that the build recorded must be as it was written: a damaged file can be read into nonsense that plays.
void CheckRecordedFiles(const std::string& root, const std::vector<engine::RecordedFile>& files,
                        const std::string& remedy) {
  const std::optional<engine::ContentFault> fault = engine::FindContentFault(root, files);
  if (!fault) return;
  const std::string file = engine::Printable(fmt::format("{}/{}", root, fault->file->path));
  switch (fault->kind) {
    case engine::ContentFault::Missing:
      RefuseClosedFolder(root, fault->file->path);
      throw engine::Error("the file {} is missing or cannot be read; {}", file, remedy);
    case engine::ContentFault::NotAFile:
      throw engine::Error("the file {} is not a regular file; {}", file, remedy);
    case engine::ContentFault::Resized:
      throw engine::Error("the file {} is damaged (it has {} bytes where the build wrote {}); {}", file, fault->size,
                          fault->file->digest.size, remedy);
    case engine::ContentFault::Changed:
      throw engine::Error("the file {} is damaged (its contents are not what the build wrote); {}", file, remedy);
  }
}

}  // namespace

std::string ContentRemedy(const std::string& root) {
  const fs::path prefix = PrefixOf(root);
  // A build folder is where the build was configured; anywhere else the game was installed.
  if (InBuildFolder(prefix)) {
    return fmt::format("build the content again (cmake --build {})", engine::Printable(prefix.string()));
  }
  return fmt::format("install the game again (cmake --install build --prefix {})", engine::Printable(prefix.string()));
}

void CheckContent() {
  const std::string& root = engine::ContentRoot();
  if (engine::IsKnownWhole(root)) return;
  const std::string remedy = ContentRemedy(root);
  const std::string shownRoot = engine::Printable(root);
  for (const ContentFolder& folder : kFolders) {
    if (!HoldsAny(fs::path(root) / folder.name, folder.ending)) {
      RefuseClosedFolder(root, folder.name);
      throw engine::Error("the {} are missing from {} or cannot be read; {}", folder.name, shownRoot, remedy);
    }
  }

  const std::string record = fmt::format("{}/{}", root, engine::kContentRecordFile);
  const std::vector<engine::RecordedFile> files = ReadRecord(record, remedy);
  // What the game reads by name must be in the record, so that it is compared with what the build wrote before any
  // of it is read.
  std::set<std::string_view> recorded;
  for (const engine::RecordedFile& file : files) recorded.insert(file.path);
  const auto requireRecorded = [&](std::string_view what, const std::string& file) {
    if (!recorded.contains(file)) {
      throw engine::Error("{} {}/{} is missing from the record of the content; {}", what, shownRoot,
                          engine::Printable(file), remedy);
    }
  };
  requireRecorded("the picture index", std::string(engine::kPictureIndexFile));
  requireRecorded("the font file", std::string(engine::kFontsFile));
  requireRecorded("the font file", std::string(engine::kGlyphSheetFile));
  for (int scene = 0; scene < engine::Scenes::Count(); ++scene) {
    requireRecorded("the scene", fmt::format("scenes/{}{}", engine::Scenes::Name(scene), engine::kDocumentSuffix));
  }
  requireRecorded("the wave table", game::WaveConfig::ContentFile());
  for (const std::string& table : game::CSVData::PackagedTables()) requireRecorded("the table", "tables/" + table);
  CheckRecordedFiles(root, files, remedy);

  // The tables are read as the game reads them, now that they are known to be what the build wrote. A build checks
  // them the same way, so only a build from before that can have let a mistake through, and the mistake is mended in
  // content/, not here.
  for (const std::string& table : game::CSVData::PackagedTables()) {
    if (const auto problem = game::CSVData::ProblemWith(table)) {
      const std::string mend = InBuildFolder(PrefixOf(root)) ? "" : ", build the game,";
      throw engine::Error("the table {}/tables/{} {}; mend content/tables/{}{} and {}", shownRoot, table, *problem,
                          table, mend, remedy);
    }
  }
  engine::KnowWhole(root);
}

}  // namespace app
