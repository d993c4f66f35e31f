#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "bake/step_lock.h"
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

/// Steps whose outputs the content of a later step names, with that step's bake. Their check runs on what the later
/// step makes of the content as it stands, so that a picture removed while a template still names it fails the step
/// that would remove it, before that takes the place of anything.
const std::map<std::string_view, void (*)(const Folders&)> kNamedByLater = {{"pictures", BakeTemplates}};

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

/// Whether anything stands at the path, be it a link that leads nowhere or round in a loop.
bool Stands(const fs::path& path) {
  std::error_code problem;
  return fs::exists(fs::symlink_status(path, problem));
}

/// Whether a folder is there, at the end of any links; a link that loops is none.
bool IsFolder(const fs::path& path) {
  std::error_code problem;
  return fs::is_directory(fs::status(path, problem));
}

/// The mode of what stands at the path, not following a link, as chmod takes it.
std::string ModeOf(const fs::path& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 ? fmt::format("{:03o}", status.st_mode & 0777) : "unknown";
}

/// Says why a file or folder cannot be put in the place of `to`: when the folder it is in may not be written, its
/// rights, which building again cannot mend.
[[noreturn]] void FailToReplace(const fs::path& to, const std::error_code& problem) {
  const fs::path folder = to.parent_path();
  if (problem == std::errc::permission_denied && access(folder.c_str(), W_OK | X_OK) != 0) {
    const std::string shown = engine::Printable(folder.string());
    throw engine::Error(
        "cannot replace {}: the folder {} may not be written (its mode is {}); give it the rights that "
        "the build needs (chmod u+rwx {}), and build again",
        engine::Printable(to.string()), shown, ModeOf(folder), shown);
  }
  throw engine::Error("cannot replace {}: {}", engine::Printable(to.string()), problem.message());
}

/// Removes a tree that the build moved aside or made. Folders of this user's that deny their owner are given back
/// their owner's rights first: what is in them is no longer content, and is gone either way.
bool RemoveTree(const fs::path& path) {
  std::error_code problem;
  if (fs::remove_all(path, problem) != static_cast<std::uintmax_t>(-1) && !problem) return true;
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return true;
  if (!S_ISDIR(status.st_mode) || status.st_uid != geteuid()) return false;
  if (chmod(path.c_str(), S_IRWXU) != 0) return false;
  for (fs::directory_iterator entry(path, problem), end; !problem && entry != end; entry.increment(problem)) {
    RemoveTree(entry->path());
  }
  return fs::remove_all(path, problem) != static_cast<std::uintmax_t>(-1) && !problem;
}

/// Puts `from` in the place of `to`, whatever stands there: a file, a folder, a link (not what it points to) or a pipe.
void Replace(const fs::path& from, const fs::path& to) {
  std::error_code problem;
  fs::rename(from, to, problem);
  if (!problem) return;
  if (!RemoveTree(to)) FailToReplace(to, std::make_error_code(std::errc::permission_denied));
  fs::rename(from, to, problem);
  if (problem) FailToReplace(to, problem);
}

/// Written whole or not at all, so that a build stopped halfway leaves no half record.
void WriteWhole(const std::string& path, std::string_view text) {
  const std::string part = path + ".part";
  if (Stands(part)) RemoveTree(part);
  engine::WriteFile(part, text);
  Replace(part, path);
}

/// Makes a folder and the one it is in, first removing what stands in their place and is no folder: a file, a pipe,
/// a link that leads nowhere or loops. A link to a folder is left, so that the content can be put in a linked folder.
void MakeFolder(const fs::path& folder) {
  for (const fs::path& on : {folder.parent_path(), folder}) {
    if (!IsFolder(on) && Stands(on)) {
      std::error_code problem;
      fs::remove(on, problem);
      if (problem) FailToReplace(on, problem);
    }
  }
  std::error_code problem;
  fs::create_directories(folder, problem);
  if (problem) FailToReplace(folder, problem);
}

/// Where an output stands while the step's new one takes its place: in the same folder, so that moving it there
/// needs no right on it.
fs::path AsideOf(const Folders& folders, const std::string& name) {
  return fs::path(folders.output) / fmt::format(".{}.replaced", name);
}

/// Moves what a step made into place. What stood there is first moved aside, and removed only once every new output
/// is in: a swap that cannot be made puts back what it moved, so that a failing build removes nothing.
void PutInPlace(const Folders& folders, const Folders& staged, std::string_view step) {
  const std::vector<std::string>& names = kStepOutputs.find(step)->second;
  std::vector<std::pair<fs::path, fs::path>> moved;  // from, to, in the order done
  const auto undo = [&] {
    std::error_code ignored;
    for (auto move = moved.rbegin(); move != moved.rend(); ++move) fs::rename(move->second, move->first, ignored);
  };
  // `named` is the output in whose place it moves, which is what a failure names.
  const auto move = [&](const fs::path& from, const fs::path& to, const fs::path& named) {
    std::error_code problem;
    fs::rename(from, to, problem);
    if (!problem) return moved.emplace_back(from, to), void();
    undo();
    FailToReplace(named, problem);
  };
  for (const std::string& name : names) {
    const fs::path aside = AsideOf(folders, name);
    const fs::path baked = fs::path(folders.output) / name;
    if (Stands(aside) && !RemoveTree(aside)) {
      undo();
      FailToReplace(aside, std::make_error_code(std::errc::permission_denied));
    }
    if (Stands(baked)) move(baked, aside, baked);
  }
  for (const std::string& name : names) {
    const fs::path baked = fs::path(folders.output) / name;
    if (Stands(fs::path(staged.output) / name)) move(fs::path(staged.output) / name, baked, baked);
  }
  for (const std::string& name : names) {
    if (Stands(AsideOf(folders, name)) && !RemoveTree(AsideOf(folders, name))) {
      fmt::print("-- Could not remove {}, which the build replaced\n",
                 engine::Printable(AsideOf(folders, name).string()));
    }
  }
}

/// Runs the game's own check of what a step made, on its folder, with the rest of the content beside it as it is:
/// whatever the game would not read as it is written fails the step, before it takes the place of anything.
void CheckStaged(const Folders& folders, const Folders& staged, const StepCheck& check) {
  std::vector<fs::path> lent;
  std::error_code problem;
  for (fs::directory_iterator entry(folders.output, problem), end; !problem && entry != end; entry.increment(problem)) {
    const fs::path here = fs::path(staged.output) / entry->path().filename();
    if (Stands(here) || entry->path().filename().native().starts_with('.')) continue;
    fs::create_symlink(fs::absolute(entry->path()), here);
    lent.push_back(here);
  }
  const std::vector<std::string> arguments = {check.program, "--root",       staged.output,
                                              "--source",    folders.source, check.part};
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  int status = 0;
  const int failed = posix_spawn(&child, check.program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (failed == 0) {
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  for (const fs::path& link : lent) fs::remove(link, problem);
  if (failed != 0) throw engine::Error("cannot run {}: {}", check.program, std::strerror(failed));
  // The check has said what it found, one line for each, and there is nothing to add.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw engine::Error("");
}

/// Everything at any depth under a step's outputs, by its path under the output folder. A folder that may not be read
/// is listed, and not what is in it.
std::vector<fs::directory_entry> ListOutputs(const Folders& folders, std::string_view step) {
  std::vector<fs::directory_entry> entries;
  for (const std::string& name : kStepOutputs.find(step)->second) {
    const fs::path top = fs::path(folders.output) / name;
    if (!Stands(top)) continue;
    std::error_code problem;
    entries.emplace_back(top, problem);
    if (fs::is_symlink(fs::symlink_status(top, problem)) || !IsFolder(top)) continue;
    for (fs::recursive_directory_iterator entry(top, fs::directory_options::skip_permission_denied, problem), end;
         !problem && entry != end; entry.increment(problem)) {
      entries.push_back(*entry);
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
  RemoveTree(staged.output);
  fs::create_directories(staged.output);
  const std::optional<std::vector<engine::RecordedFile>> record = ReadStepRecord(folders, step);
  if (!record) return;
  std::map<std::string, const engine::RecordedFile*> recorded;
  for (const engine::RecordedFile& file : *record) recorded[file.path] = &file;
  std::vector<engine::RecordedFile> copied;
  for (const fs::directory_entry& entry : ListOutputs(folders, step)) {
    std::error_code problem;
    if (entry.is_symlink(problem) || !entry.is_regular_file(problem)) continue;
    const auto found = recorded.find(RelativePath(folders, entry.path()));
    if (found == recorded.end()) continue;
    const fs::path copy = fs::path(staged.output) / found->first;
    fs::create_directories(copy.parent_path());
    // A file that may not be read is made again, as one that is not there.
    if (!fs::copy_file(entry.path(), copy, problem)) {
      fs::remove(copy, problem);
      continue;
    }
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

void Mark(const Folders& folders, std::string_view step) { WriteWhole(StaleMarkFile(folders, step), step); }

/// Tells the build that a step has run to the end.
void MarkDone(const Folders& folders, std::string_view step) {
  WriteWhole(fmt::format("{}/{}.done", folders.work, step), "");
}

/// The locks of every step and of the record, for what reads or writes them all.
std::vector<std::string> EveryLock() {
  std::vector<std::string> steps = RecordedSteps();
  steps.push_back("record");
  return steps;
}

/// Removes what a swap stopped halfway left aside; what cannot be removed stays, as files that the build did not write.
void RemoveLeftAside(const Folders& folders) {
  for (const auto& [step, outputs] : kStepOutputs) {
    for (const std::string& name : outputs) {
      if (Stands(AsideOf(folders, name))) RemoveTree(AsideOf(folders, name));
    }
  }
}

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

void RunRecordedStep(std::string_view step, void (*bake)(const Folders&), const Folders& folders,
                     const std::optional<StepCheck>& check) {
  if (!kStepOutputs.contains(step)) throw engine::Error("the step {} has no outputs named in record.cpp", step);
  const StepLocks lock(folders.work, {std::string(step)});
  const Folders staged = StageFolders(folders, step);
  StageKept(folders, staged, step);
  bake(staged);
  const std::string record = engine::FormatContentRecord(ListMade(staged, step));
  if (check) {
    if (const auto later = kNamedByLater.find(step); later != kNamedByLater.end()) later->second(staged);
    CheckStaged(folders, staged, *check);
  }
  MakeFolder(folders.output);
  PutInPlace(folders, staged, step);
  RemoveTree(staged.output);
  WriteWhole(StepRecordFile(folders, step), record);
  MarkDone(folders, step);
}

void CompareOutput(const Folders& folders) {
  MakeFolder(folders.work);
  const StepLocks locks(folders.work, EveryLock());
  MakeFolder(folders.output);
  RemoveLeftAside(folders);
  bool anyStale = false;
  for (const auto& [step, outputs] : kStepOutputs) {
    const auto record = ReadStepRecord(folders, step);
    const bool stale = !record || engine::FindContentFault(folders.output, *record);
    if (stale || !Stands(StaleMarkFile(folders, step))) Mark(folders, step);
    anyStale = anyStale || stale;
  }
  if (anyStale) return;  // the record is made again after the steps
  const std::optional<std::string> record =
      engine::ReadFile(folders.output + "/" + std::string(engine::kContentRecordFile));
  const auto files = MergeStepRecords(folders);
  if (!record || !files || *record != engine::FormatContentRecord(*files) ||
      !Stands(StaleMarkFile(folders, "record"))) {
    Mark(folders, "record");
  }
}

void RecordContent(const Folders& folders) {
  const StepLocks locks(folders.work, EveryLock());
  const std::optional<std::vector<engine::RecordedFile>> files = MergeStepRecords(folders);
  if (!files) throw engine::Error("a step of the bake left no record of what it wrote; build again");
  for (size_t i = 1; i < files->size(); ++i) {
    if ((*files)[i].path == (*files)[i - 1].path) throw engine::Error("two steps wrote {}", (*files)[i].path);
  }
  MakeFolder(folders.output);
  WriteWhole(folders.output + "/" + std::string(engine::kContentRecordFile), engine::FormatContentRecord(*files));
  MarkDone(folders, "record");
}

void MendInstall(const std::string& built, const std::string& installed) {
  const std::string recordFile = built + "/" + std::string(engine::kContentRecordFile);
  const std::optional<std::string> record = engine::ReadFile(recordFile);
  if (!record) throw engine::Error("{} is missing; build the game before installing it", recordFile);
  const std::vector<engine::RecordedFile> files = engine::ParseContentRecord(*record);
  MakeFolder(installed);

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
