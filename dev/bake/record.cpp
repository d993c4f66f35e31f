#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "bake/steps.h"
#include "engine/assets/content_record.h"
#include "engine/base/files.h"
#include "engine/base/log.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

/// What each step writes under the output folder, and nothing else writes.
const std::map<std::string, std::vector<std::string>, std::less<>> kStepOutputs = {
    {"files", {"tables", "shaders", "streaming", "settings.json"}},
    {"models", {"models"}},
    {"sounds", {"sounds"}},
    {"fonts", {"fonts"}},
    {"pictures", {"pictures"}},
    {"templates", {"templates", "scenes", "animations"}},
};

std::string StepRecordFile(const Folders& folders, std::string_view step) {
  return fmt::format("{}/{}.record", folders.work, step);
}

/// The build runs a step again when this file changes.
std::string StaleMarkFile(const Folders& folders, std::string_view step) {
  return fmt::format("{}/{}.stale", folders.work, step);
}

/// What a step wrote the last time it ran to the end, or none when that is not known.
std::optional<std::vector<engine::RecordedFile>> ReadStepRecord(const Folders& folders, std::string_view step) {
  const std::optional<std::string> text = engine::ReadFile(StepRecordFile(folders, step));
  if (!text) return std::nullopt;
  try {
    return engine::ParseContentRecord(*text);
  } catch (const engine::Error&) {
    return std::nullopt;
  }
}

/// Puts `from` in the place of `to`, whatever stands there: a file, a folder, a link (not what it points to) or a pipe.
void Replace(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::rename(from, to);
}

/// Written whole or not at all, so that a build stopped halfway leaves no half record.
void WriteWhole(const std::string& path, std::string_view text) {
  const std::string part = path + ".part";
  engine::WriteFile(part, text);
  Replace(part, path);
}

/// Makes the content root and the folder it is in, first removing what stands in their place and is no folder: a
/// file, a pipe, a dangling link. A link to a folder is left, so that the content can be put in a linked folder.
void MakeContentRoot(const fs::path& root) {
  for (const fs::path& folder : {root.parent_path(), root}) {
    if (!fs::is_directory(fs::status(folder)) && fs::exists(fs::symlink_status(folder))) fs::remove(folder);
  }
  fs::create_directories(root);
}

/// Everything at any depth under a step's outputs, by its path under the output folder.
std::vector<fs::directory_entry> ListOutputs(const Folders& folders, std::string_view step) {
  std::vector<fs::directory_entry> entries;
  for (const std::string& name : kStepOutputs.find(step)->second) {
    const fs::directory_entry top(fs::path(folders.output) / name);
    if (!top.exists() && !top.is_symlink()) continue;
    entries.push_back(top);
    if (top.is_directory() && !top.is_symlink()) {
      for (const auto& entry : fs::recursive_directory_iterator(top.path())) entries.push_back(entry);
    }
  }
  return entries;
}

std::string RelativePath(const Folders& folders, const fs::path& path) {
  return path.lexically_relative(folders.output).generic_string();
}

/// A step bakes into a folder of its own under the work folder, whose outputs take the place of those under the
/// output folder only once it has run to the end: a step that fails leaves the content as it was.
Folders StageFolders(const Folders& folders, std::string_view step) {
  return {folders.source, fmt::format("{}/{}.new", folders.work, step), folders.work};
}

/// Starts the stage with copies of the files under the step's outputs that are as its record says, for the steps
/// that keep earlier results, as the models do; whatever else is there is left out, and so is made again.
void StageKept(const Folders& folders, const Folders& staged, std::string_view step) {
  fs::remove_all(staged.output);
  fs::create_directories(staged.output);
  const std::optional<std::vector<engine::RecordedFile>> record = ReadStepRecord(folders, step);
  if (!record) return;
  std::map<std::string, const engine::RecordedFile*> recorded;
  for (const engine::RecordedFile& file : *record) recorded[file.path] = &file;
  std::vector<engine::RecordedFile> copied;
  for (const fs::directory_entry& entry : ListOutputs(folders, step)) {
    if (entry.is_symlink() || !entry.is_regular_file()) continue;
    const auto found = recorded.find(RelativePath(folders, entry.path()));
    if (found == recorded.end()) continue;
    const fs::path copy = fs::path(staged.output) / found->first;
    fs::create_directories(copy.parent_path());
    fs::copy_file(entry.path(), copy);
    copied.push_back(*found->second);
  }
  for (const engine::ContentFault& fault : engine::FindContentFaults(staged.output, copied)) {
    fs::remove(fs::path(staged.output) / fault.file->path);
  }
}

/// What the step made, which is what it wrote: it either wrote a file in this run or kept one that matched its record.
std::vector<engine::RecordedFile> ListMade(const Folders& staged, std::string_view step) {
  std::vector<engine::RecordedFile> files;
  for (const fs::directory_entry& entry : ListOutputs(staged, step)) {
    if (!entry.is_regular_file() || entry.is_symlink()) continue;
    const std::optional<engine::FileDigest> digest = engine::DigestFile(entry.path());
    if (!digest) throw engine::Error("cannot read {}", entry.path().string());
    files.push_back({RelativePath(staged, entry.path()), *digest});
  }
  std::ranges::sort(files, {}, &engine::RecordedFile::path);
  return files;
}

/// The records of all the steps as one, sorted by path; none when a step has left no record.
std::optional<std::vector<engine::RecordedFile>> MergeStepRecords(const Folders& folders) {
  std::vector<engine::RecordedFile> files;
  for (const auto& [step, outputs] : kStepOutputs) {
    const auto record = ReadStepRecord(folders, step);
    if (!record) return std::nullopt;
    files.insert(files.end(), record->begin(), record->end());
  }
  std::ranges::sort(files, {}, &engine::RecordedFile::path);
  return files;
}

void Mark(const Folders& folders, std::string_view step) { engine::WriteFile(StaleMarkFile(folders, step), step); }

/// Removes an entry of an installed copy, whatever it is, and only that: a link goes, not what it points to.
void RemoveEntry(const fs::path& path) {
  const fs::file_status status = fs::symlink_status(path);
  fmt::print("-- Replacing {}: it is not what the build wrote\n", engine::Printable(path.string()));
  if (fs::is_directory(status)) {
    fs::remove_all(path);
  } else {
    fs::remove(path);
  }
}

}  // namespace

std::vector<std::string> RecordedSteps() {
  std::vector<std::string> steps;
  for (const auto& [step, outputs] : kStepOutputs) steps.push_back(step);
  return steps;
}

void RunRecordedStep(std::string_view step, void (*bake)(const Folders&), const Folders& folders) {
  if (!kStepOutputs.contains(step)) throw engine::Error("the step {} has no outputs named in record.cpp", step);
  const Folders staged = StageFolders(folders, step);
  StageKept(folders, staged, step);
  bake(staged);
  const std::string record = engine::FormatContentRecord(ListMade(staged, step));
  fs::create_directories(folders.output);
  for (const std::string& name : kStepOutputs.find(step)->second) {
    const fs::path made = fs::path(staged.output) / name;
    if (fs::exists(made)) {
      Replace(made, fs::path(folders.output) / name);
    } else {
      fs::remove_all(fs::path(folders.output) / name);
    }
  }
  fs::remove_all(staged.output);
  WriteWhole(StepRecordFile(folders, step), record);
}

void CompareOutput(const Folders& folders) {
  fs::create_directories(folders.work);
  MakeContentRoot(folders.output);
  bool anyStale = false;
  for (const auto& [step, outputs] : kStepOutputs) {
    const auto record = ReadStepRecord(folders, step);
    const bool stale = !record || engine::FindContentFault(folders.output, *record);
    if (stale || !fs::exists(StaleMarkFile(folders, step))) Mark(folders, step);
    anyStale = anyStale || stale;
  }
  if (anyStale) return;  // the record is made again after the steps
  const std::optional<std::string> record =
      engine::ReadFile(folders.output + "/" + std::string(engine::kContentRecordFile));
  const auto files = MergeStepRecords(folders);
  if (!record || !files || *record != engine::FormatContentRecord(*files) ||
      !fs::exists(StaleMarkFile(folders, "record"))) {
    Mark(folders, "record");
  }
}

void RecordContent(const Folders& folders) {
  const std::optional<std::vector<engine::RecordedFile>> files = MergeStepRecords(folders);
  if (!files) throw engine::Error("a step of the bake left no record of what it wrote; build again");
  for (size_t i = 1; i < files->size(); ++i) {
    if ((*files)[i].path == (*files)[i - 1].path) throw engine::Error("two steps wrote {}", (*files)[i].path);
  }
  WriteWhole(folders.output + "/" + std::string(engine::kContentRecordFile), engine::FormatContentRecord(*files));
}

void MendInstall(const std::string& built, const std::string& installed) {
  const std::string recordFile = built + "/" + std::string(engine::kContentRecordFile);
  const std::optional<std::string> record = engine::ReadFile(recordFile);
  if (!record) throw engine::Error("{} is missing; build the game before installing it", recordFile);
  const std::vector<engine::RecordedFile> files = engine::ParseContentRecord(*record);
  MakeContentRoot(installed);

  // The folders on the way must be folders of the copy: a link would take what is installed somewhere else.
  std::set<fs::path> looked;
  std::vector<engine::RecordedFile> present;
  for (const engine::RecordedFile& file : files) {
    fs::path on = installed;
    bool reachable = true;
    for (const fs::path& part : fs::path(file.path).parent_path()) {
      on /= part;
      if (!looked.insert(on).second) continue;
      const fs::file_status status = fs::symlink_status(on);
      if (fs::exists(status) && !fs::is_directory(status)) RemoveEntry(on);
    }
    const fs::path path = fs::path(installed) / file.path;
    const fs::file_status status = fs::symlink_status(path);
    if (!fs::exists(status)) reachable = false;
    if (reachable && !fs::is_regular_file(status)) {
      RemoveEntry(path);
      reachable = false;
    }
    if (reachable) present.push_back(file);
  }
  for (const engine::ContentFault& fault : engine::FindContentFaults(installed, present)) {
    RemoveEntry(fs::path(installed) / fault.file->path);
  }
  const fs::path installedRecord = fs::path(installed) / engine::kContentRecordFile;
  const fs::file_status status = fs::symlink_status(installedRecord);
  if (fs::exists(status) && (!fs::is_regular_file(status) || engine::ReadFile(installedRecord) != record)) {
    RemoveEntry(installedRecord);
  }
}

}  // namespace bake
