#include "app/content_check.h"

#include <filesystem>
#include <string_view>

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

constexpr std::string_view kRemedy = "build the content";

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

bool HoldsAny(const fs::path& folder, std::string_view ending) {
  std::error_code problem;
  for (fs::recursive_directory_iterator entry(folder, problem), end; !problem && entry != end;
       entry.increment(problem)) {
    if (entry->is_regular_file(problem) && entry->path().native().ends_with(ending)) return true;
  }
  return false;
}

/// A file that the engine or the game reads by its name.
void CheckFile(std::string_view what, const std::string& file) {
  const std::optional<std::string> bytes = engine::ReadContent(file);
  if (!bytes || bytes->empty()) {
    throw engine::Error("{} {}/{} is missing or cannot be read; {}", what, engine::ContentRoot(), file, kRemedy);
  }
}

/// Every file that the build recorded must be as it was written: a damaged file can be read into nonsense that plays.
void CheckRecordedFiles(const std::string& root) {
  const std::string record = fmt::format("{}/{}", root, engine::kContentRecordFile);
  const std::optional<std::string> text = engine::ReadFile(record);
  if (!text) throw engine::Error("the record of the content {} is missing or cannot be read; {}", record, kRemedy);
  std::vector<engine::RecordedFile> files;
  try {
    files = engine::ParseContentRecord(*text);
  } catch (const engine::Error& error) {
    throw engine::Error("the record of the content {} is damaged ({}); {}", record, error.what(), kRemedy);
  }
  const std::optional<engine::ContentFault> fault = engine::FindContentFault(root, files);
  if (!fault) return;
  const std::string file = fmt::format("{}/{}", root, fault->file->path);
  switch (fault->kind) {
    case engine::ContentFault::Missing:
      throw engine::Error("the file {} is missing or cannot be read; {}", file, kRemedy);
    case engine::ContentFault::Resized:
      throw engine::Error("the file {} is damaged (it has {} bytes where the build wrote {}); {}", file, fault->size,
                          fault->file->digest.size, kRemedy);
    case engine::ContentFault::Changed:
      throw engine::Error("the file {} is damaged (its contents are not what the build wrote); {}", file, kRemedy);
  }
}

}  // namespace

void CheckContent() {
  const std::string& root = engine::ContentRoot();
  for (const ContentFolder& folder : kFolders) {
    if (!HoldsAny(fs::path(root) / folder.name, folder.ending)) {
      throw engine::Error("the {} are missing from {} or cannot be read; {}", folder.name, root, kRemedy);
    }
  }
  CheckFile("the picture index", std::string(engine::kPictureIndexFile));
  CheckFile("the font file", std::string(engine::kFontsFile));
  CheckFile("the font file", std::string(engine::kGlyphSheetFile));
  for (int scene = 0; scene < engine::Scenes::Count(); ++scene) {
    CheckFile("the scene", fmt::format("scenes/{}{}", engine::Scenes::Name(scene), engine::kDocumentSuffix));
  }
  CheckFile("the wave table", game::WaveConfig::ContentFile());
  for (const std::string& table : game::CSVData::PackagedTables()) {
    if (const auto problem = game::CSVData::ProblemWith(table)) {
      throw engine::Error("the table {}/tables/{} {}; {}", root, table, *problem, kRemedy);
    }
  }
  CheckRecordedFiles(root);
}

}  // namespace app
