#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "bake/step_lock.h"
#include "bake/steps.h"
#include "engine/assets/content_record.h"
#include "engine/assets/content_sources.h"
#include "engine/base/files.h"
#include "engine/base/log.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

/// What a step writes under the output folder, and nothing else writes; what it reads of the content: every file at
/// any depth under a folder ("tables/"), those with one ending ("sounds/.yaml"), or one file; and the folders of the
/// work folder where it keeps what it made before, to make it again only when what it is made from changed.
struct Step {
  std::vector<std::string> outputs;
  std::vector<std::string> reads;
  std::vector<std::string> caches;
};

const std::map<std::string, Step, std::less<>> kSteps = {
    {"files",
     {{"tables", "shaders", "streaming", "settings.json"}, {"tables/", "shaders/", "streaming/", "settings.json"}}},
    {"models", {{"models"}, {"models/"}, {"models", "thumbs"}}},
    {"sounds", {{"sounds"}, {"sounds/.yaml"}}},
    {"fonts", {{"fonts"}, {"fonts.yaml"}}},
    {"pictures", {{"pictures"}, {"pictures/.svg"}, {"pictures"}}},
    {"templates",
     {{"templates", "scenes", "animations"}, {"templates/.yaml", "scenes/.yaml", "animations/.yaml", "theme.yaml"}}},
};

const std::vector<std::string>& OutputsOf(std::string_view step) { return kSteps.find(step)->second.outputs; }

std::string StepRecordFile(const Folders& folders, std::string_view step) {
  return fmt::format("{}/{}.record", folders.work, step);
}

/// What a step made in its stage, written once the stage is whole: the stage waits there until the whole content, as
/// it will stand with it, passes the check.
std::string StagedRecordFile(const Folders& folders, std::string_view step) {
  return fmt::format("{}/{}.staged", folders.work, step);
}

/// What a step read of the content, file by file with the hash of its bytes, when it last made what it recorded, and
/// when it made the stage that waits: the step runs again whenever the content holds anything else.
std::string InputsFile(const Folders& folders, std::string_view step) {
  return fmt::format("{}/{}.inputs", folders.work, step);
}
std::string StagedInputsFile(const Folders& folders, std::string_view step) {
  return fmt::format("{}/{}.inputs.staged", folders.work, step);
}

/// Every file of the folders in which a step keeps what it made before, as the step left them.
std::string CacheRecordFile(const Folders& folders, std::string_view step) {
  return fmt::format("{}/{}.cache", folders.work, step);
}

/// Lists the steps whose stages are being put in place, from when the check has passed until every stage is in and the
/// record written, so that a build stopped on the way is finished by the next one.
std::string CommitFile(const Folders& folders) { return folders.work + "/commit.pending"; }

/// Where the build looks for the marks of what it is to run: not under the work folder, so that Ninja, which reads
/// them before any step runs, finds them whatever was done to the work folder, and the first step can mend that.
const std::string& MarksOf(const Folders& folders) { return folders.marks.empty() ? folders.work : folders.marks; }

/// A step bakes into a folder of its own under the work folder, whose outputs take the place of those under the
/// output folder only once the whole content has passed the check: a build that fails leaves the content as it was.
Folders StageFolders(const Folders& folders, std::string_view step) {
  return {folders.source, fmt::format("{}/{}.new", folders.work, step), folders.work};
}

/// The build runs a step again when this file changes.
std::string StaleMarkFile(const Folders& folders, std::string_view step) {
  return fmt::format("{}/content-{}.stale", MarksOf(folders), step);
}

/// The files that a record lists, or none when there is no whole record there.
std::optional<std::vector<engine::RecordedFile>> ReadRecordFile(const std::string& path) {
  const std::optional<std::string> text = engine::ReadFile(path);
  if (!text) return std::nullopt;
  try {
    return engine::ParseContentRecord(*text);
  } catch (const engine::Error&) {
    return std::nullopt;
  }
}

/// What a step wrote the last time its output was put in place, or none when that is not known.
std::optional<std::vector<engine::RecordedFile>> ReadStepRecord(const Folders& folders, std::string_view step) {
  return ReadRecordFile(StepRecordFile(folders, step));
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

/// Whether the record lists a file at or under the path.
bool ListsUnder(const std::vector<engine::RecordedFile>& files, const std::string& name) {
  return std::ranges::any_of(
      files, [&](const engine::RecordedFile& file) { return file.path == name || file.path.starts_with(name + "/"); });
}

/// Moves what a step made into place. What stood there is first moved aside, and removed only once every new output
/// is in: a swap that cannot be made puts back what it moved, so that a failing build removes nothing. An output that
/// the stage no longer holds is in place already when `made` lists it, as a build stopped halfway through the swap
/// leaves it, and is no longer made when not.
void PutInPlace(const Folders& folders, const Folders& staged, std::string_view step,
                const std::vector<engine::RecordedFile>& made) {
  const std::vector<std::string>& names = OutputsOf(step);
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
  const auto replaced = [&](const std::string& name) {
    return Stands(fs::path(staged.output) / name) || !ListsUnder(made, name);
  };
  for (const std::string& name : names) {
    const fs::path aside = AsideOf(folders, name);
    const fs::path baked = fs::path(folders.output) / name;
    if (!replaced(name)) continue;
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

/// Whether a step has a whole stage that waits to take the place of its outputs.
bool HasStage(const Folders& folders, std::string_view step) { return Stands(StagedRecordFile(folders, step)); }

/// Lends the content as it will stand once the waiting stages are in place, as a folder of links: the stage of each
/// step that has one beside the outputs of the others. What a step reads of what others baked, and the check, read it.
fs::path LendAsItWillStand(const Folders& folders, const std::string& name) {
  const fs::path view = fs::path(folders.work) / name;
  RemoveTree(view);
  std::error_code problem;
  fs::create_directories(view, problem);
  if (problem) FailToReplace(view, problem);
  for (const auto& [step, made] : kSteps) {
    const std::string from = HasStage(folders, step) ? StageFolders(folders, step).output : folders.output;
    for (const std::string& output : made.outputs) {
      const fs::path lent = fs::path(from) / output;
      if (Stands(lent)) fs::create_symlink(fs::absolute(lent), view / output);
    }
    // Beside them, what made each thing at the last build that passed, for the lines about what is no longer made:
    // only a file, since a pipe put in its place would hold up whatever reads it.
    const fs::path sources = fs::path(folders.work) / engine::ContentSourcesFile(step);
    if (fs::is_regular_file(fs::symlink_status(sources)))
      fs::create_symlink(fs::absolute(sources), view / engine::ContentSourcesFile(step));
  }
  return view;
}

/// Runs the game's own check of the whole content as it will stand after the build. Whatever the game would not read
/// as it is written fails the build, before anything takes the place of anything.
void CheckAsItWillStand(const Folders& folders, const std::string& checker) {
  const fs::path view = LendAsItWillStand(folders, "content.view");
  const std::vector<std::string> arguments = {checker, "--root", view.string(), "--source", folders.source};
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int status = 0;
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child == 0) {
    // The check ends with the step that runs it, also when that is killed, and then leaves nothing running.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
    execv(checker.c_str(), argv.data());
    _exit(127);
  }
  const int failed = child < 0 ? errno : 0;
  while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  RemoveTree(view);
  if (failed != 0) throw engine::Error("cannot run {}: {}", checker, std::strerror(failed));
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) throw engine::Error("cannot run {}", checker);
  // The check has said what it found, one line for each, and there is nothing to add.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw engine::Error("");
}

/// Everything at any depth under a step's outputs, by its path under the output folder. A folder that may not be read
/// is listed, and not what is in it.
std::vector<fs::directory_entry> ListOutputs(const Folders& folders, std::string_view step) {
  std::vector<fs::directory_entry> entries;
  for (const std::string& name : OutputsOf(step)) {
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

/// Whether a file that a record lists, or a folder on the way to it under the output folder, is a link: what it leads
/// to is no file that the build wrote, and can change while nothing under the output does.
bool LinksAmong(const Folders& folders, const std::vector<engine::RecordedFile>& files) {
  std::set<fs::path> looked;
  for (const engine::RecordedFile& file : files) {
    fs::path on = folders.output;
    for (const fs::path& part : fs::path(file.path)) {
      on /= part;
      std::error_code problem;
      if (looked.insert(on).second && fs::is_symlink(fs::symlink_status(on, problem))) return true;
    }
  }
  return false;
}

/// The files under the folders where a step keeps what it made before, by their paths under the work folder, sorted;
/// none when anything else stands there, such as a link, a pipe or a folder that may not be read.
std::optional<std::vector<std::string>> ListCaches(const Folders& folders, std::string_view step) {
  std::vector<std::string> files;
  for (const std::string& name : kSteps.find(step)->second.caches) {
    const fs::path top = fs::path(folders.work) / name;
    std::error_code problem;
    const fs::file_status status = fs::symlink_status(top, problem);
    if (!fs::exists(status)) continue;
    if (!fs::is_directory(status)) return std::nullopt;
    for (fs::recursive_directory_iterator entry(top, problem), end; entry != end; entry.increment(problem)) {
      if (problem) return std::nullopt;
      const fs::file_status kind = entry->symlink_status(problem);
      if (fs::is_regular_file(kind)) {
        files.push_back(entry->path().lexically_relative(folders.work).generic_string());
      } else if (!fs::is_directory(kind)) {
        return std::nullopt;
      }
    }
    if (problem) return std::nullopt;
  }
  std::ranges::sort(files);
  return files;
}

/// Records what a step keeps for the next build, as it left it, also when it failed: what it kept is whole either way.
void RecordCaches(const Folders& folders, std::string_view step) {
  if (kSteps.find(step)->second.caches.empty()) return;
  std::optional<std::vector<engine::RecordedFile>> record;
  if (const std::optional<std::vector<std::string>> files = ListCaches(folders, step)) {
    record.emplace();
    for (const std::string& file : *files) {
      const std::optional<engine::FileDigest> digest = engine::DigestFile(folders.work + "/" + file);
      if (!digest) break;
      record->push_back({file, *digest});
    }
    if (record->size() != files->size()) record.reset();
  }
  // What cannot be recorded is no cache, and the next build makes it again.
  if (!record) RemoveTree(CacheRecordFile(folders, step));
  if (record) WriteWhole(CacheRecordFile(folders, step), engine::FormatContentRecord(*record));
}

/// Whether what a step keeps for the next build is as the step left it, file for file; if not, the step starts
/// afresh: a portrait removed or changed, a cache folder replaced by a file, would otherwise be taken as made.
bool KeepCachesIfWhole(const Folders& folders, std::string_view step) {
  const std::vector<std::string>& caches = kSteps.find(step)->second.caches;
  if (caches.empty()) return true;
  const std::optional<std::vector<engine::RecordedFile>> record = ReadRecordFile(CacheRecordFile(folders, step));
  const std::optional<std::vector<std::string>> listed = ListCaches(folders, step);
  if (record && listed && std::ranges::equal(*record, *listed, {}, &engine::RecordedFile::path) &&
      !engine::FindContentFault(folders.work, *record)) {
    return true;
  }
  for (const std::string& name : caches) RemoveTree(fs::path(folders.work) / name);
  RemoveTree(CacheRecordFile(folders, step));
  return false;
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
    // A file that may not be read is made again, as one that is not there. What is kept is its bytes, not its rights.
    if (!CopyBytes(entry.path(), copy)) {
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
  for (const auto& [step, outputs] : kSteps) {
    const auto record = ReadStepRecord(folders, step);
    if (!record) return std::nullopt;
    files.insert(files.end(), record->begin(), record->end());
  }
  std::ranges::sort(files, {}, &engine::RecordedFile::path);
  return files;
}

void Mark(const Folders& folders, std::string_view step) { WriteWhole(StaleMarkFile(folders, step), step); }

/// The build runs a step when this file is older than what it reads, or missing.
std::string DoneMarkFile(const Folders& folders, std::string_view step) {
  return fmt::format("{}/content-{}.done", MarksOf(folders), step);
}

/// Tells the build that a step has run to the end.
void MarkDone(const Folders& folders, std::string_view step) { WriteWhole(DoneMarkFile(folders, step), ""); }

/// The locks of every step and of the record, for what reads or writes them all.
std::vector<std::string> EveryLock() {
  std::vector<std::string> steps = RecordedSteps();
  steps.push_back("record");
  return steps;
}

/// Removes what a step that failed or was stopped left in the work folder: its stage, and the content it was lent. A
/// stage that waits, whole, for the check is kept.
void RemoveLeftStages(const Folders& folders) {
  for (const std::string& step : RecordedSteps()) {
    if (!HasStage(folders, step)) {
      for (const std::string& left : {StageFolders(folders, step).output, StagedInputsFile(folders, step)}) {
        if (Stands(left)) RemoveTree(left);
      }
    }
    if (const fs::path view = fs::path(folders.work) / fmt::format("{}.view", step); Stands(view)) RemoveTree(view);
  }
  if (const fs::path view = fs::path(folders.work) / "content.view"; Stands(view)) RemoveTree(view);
}

/// Removes what a swap stopped halfway left aside; what cannot be removed stays, as files that the build did not write.
void RemoveLeftAside(const Folders& folders) {
  for (const auto& [step, made] : kSteps) {
    for (const std::string& name : made.outputs) {
      if (Stands(AsideOf(folders, name))) RemoveTree(AsideOf(folders, name));
    }
  }
}

/// Puts in place every stage that the check passed, writes the step records and joins them into the record beside the
/// output. It can be run again at any point where a build stopped it, and then finishes what that build began.
void FinishCommit(const Folders& folders) {
  const std::optional<std::string> steps = engine::ReadFile(CommitFile(folders));
  if (!steps) return;
  for (size_t start = 0, end = 0; (end = steps->find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string step = steps->substr(start, end - start);
    if (!kSteps.contains(step)) continue;
    const std::optional<std::vector<engine::RecordedFile>> made = ReadRecordFile(StagedRecordFile(folders, step));
    if (!made) continue;  // in place, and recorded, already
    const Folders staged = StageFolders(folders, step);
    PutInPlace(folders, staged, step, *made);
    // What made each thing is known for good once it is in place.
    if (const fs::path sources = fs::path(staged.output) / engine::ContentSourcesFile(step); Stands(sources)) {
      Replace(sources, fs::path(folders.work) / engine::ContentSourcesFile(step));
    }
    RemoveTree(staged.output);
    // What it was made from goes in before what it made, by which a stopped build knows that the step is not yet in.
    if (Stands(StagedInputsFile(folders, step))) Replace(StagedInputsFile(folders, step), InputsFile(folders, step));
    Replace(StagedRecordFile(folders, step), StepRecordFile(folders, step));
  }
  const std::optional<std::vector<engine::RecordedFile>> files = MergeStepRecords(folders);
  if (!files) throw engine::Error("a step of the bake left no record of what it wrote; build again");
  WriteWhole(folders.output + "/" + std::string(engine::kContentRecordFile), engine::FormatContentRecord(*files));
  RemoveTree(CommitFile(folders));
}

/// What stands at a path, for a line that says it is not what the build can read.
std::string KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "no regular file";
}

/// Says that the build may not read a file or folder of the content, with its rights and how to give them.
[[noreturn]] void RefuseRights(const fs::path& path, const struct stat& status, bool folder) {
  const std::string shown = engine::Printable(path.string());
  const std::string lacking = folder ? "rx" : "r";
  const std::string remedy =
      status.st_uid == geteuid()
          ? fmt::format("give it the rights that the build needs (chmod u+{} {})", lacking, shown)
          : "its owner can give it the rights that the build needs";
  throw engine::Error("the content {} {} may not be read by the build (its mode is {:03o}); {}, and build again",
                      folder ? "folder" : "file", shown, status.st_mode & 0777, remedy);
}

/// Every file of the content, by its path under the content folder, sorted. Fails when the build could not read the
/// whole of it: what a step cannot read, it would bake as if it were not there, and what was baked of it would be
/// removed.
std::vector<std::string> ReadableContent(const std::string& source) {
  std::set<std::pair<dev_t, ino_t>> seen;  // a link back to a folder above would be walked for ever
  std::vector<fs::path> folders;
  std::vector<std::string> files;
  const auto look = [&](const fs::path& path, bool top) {
    const std::string shown = engine::Printable(path.string());
    const std::string what = top ? "the content folder " : "";
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
      const int error = errno;
      if (error == ELOOP)
        throw engine::Error("{}{} is a link that leads round in a loop; mend or remove it", what, shown);
      if (error == ENOENT && !top)
        throw engine::Error("{}{} is a link that leads nowhere; mend or remove it", what, shown);
      throw engine::Error("{}{} cannot be read: {}", what, shown, std::strerror(error));
    }
    if (S_ISDIR(status.st_mode)) {
      if (access(path.c_str(), R_OK | X_OK) != 0) RefuseRights(path, status, true);
      if (seen.emplace(status.st_dev, status.st_ino).second) folders.push_back(path);
    } else if (top || !S_ISREG(status.st_mode)) {
      throw engine::Error("{}{} is {}; {}", what, shown,
                          top && S_ISREG(status.st_mode) ? "a file" : KindOf(status.st_mode),
                          top ? "put the content folder back in its place" : "remove it");
    } else if (access(path.c_str(), R_OK) != 0) {
      RefuseRights(path, status, false);
    } else {
      files.push_back(path.lexically_relative(source).generic_string());
    }
  };
  look(source, true);
  while (!folders.empty()) {
    const fs::path folder = folders.back();
    folders.pop_back();
    std::error_code problem;
    for (fs::directory_iterator entry(folder, problem), end; entry != end && !problem; entry.increment(problem)) {
      look(entry->path(), false);
    }
    if (problem) {
      throw engine::Error("the content folder {} cannot be read: {}", engine::Printable(folder.string()),
                          problem.message());
    }
  }
  std::ranges::sort(files);
  return files;
}

/// Whether a step reads the file of the content.
bool Reads(std::string_view step, std::string_view file) {
  return std::ranges::any_of(kSteps.find(step)->second.reads, [&](std::string_view read) {
    const size_t folder = read.find('/');
    if (folder == read.npos) return file == read;
    return file.starts_with(read.substr(0, folder + 1)) && file.ends_with(read.substr(folder + 1));
  });
}

/// What a step reads of the content as it is now, with the hash of each file's bytes, as a record.
std::string DigestInputs(const std::string& source, std::string_view step, const std::vector<std::string>& content) {
  std::vector<engine::RecordedFile> inputs;
  for (const std::string& file : content) {
    if (!Reads(step, file)) continue;
    const std::optional<engine::FileDigest> digest = engine::DigestFile(source + "/" + file);
    if (!digest) throw engine::Error("cannot read {}/{}", engine::Printable(source), engine::Printable(file));
    inputs.push_back({file, *digest});
  }
  return engine::FormatContentRecord(inputs);
}

/// The work folder and the folders of caches in it are the build's own, but what denies its owner there may be meant:
/// the line names the folder and its rights. One that is gone, as a build that another ends may leave it, is none.
void RefuseClosedFolder(const fs::path& folder) {
  if (access(folder.c_str(), R_OK | W_OK | X_OK) == 0 || errno == ENOENT) return;
  const std::string shown = engine::Printable(folder.string());
  throw engine::Error(
      "the folder {} of the content build's work may not be read and written (its mode is {}); give it the rights "
      "that the build needs (chmod u+rwx {}), and build again",
      shown, ModeOf(folder), shown);
}

void RefuseClosedWork(const std::string& work) {
  std::vector<fs::path> folders = {work};
  while (!folders.empty()) {
    const fs::path folder = folders.back();
    folders.pop_back();
    RefuseClosedFolder(folder);
    std::error_code problem;
    for (fs::directory_iterator entry(folder, problem), end; !problem && entry != end; entry.increment(problem)) {
      if (entry->is_directory(problem) && !entry->is_symlink(problem)) folders.push_back(entry->path());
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
  for (const auto& [step, outputs] : kSteps) steps.push_back(step);
  return steps;
}

void RunRecordedStep(std::string_view step, void (*bake)(const Folders&), const Folders& folders) {
  if (!kSteps.contains(step)) throw engine::Error("the step {} has no outputs named in record.cpp", step);
  const StepLocks lock(folders.work, {std::string(step)});
  // What the step reads, as it is before the step reads it: a file changed while it bakes is baked again at the next
  // build, which finds other bytes than these.
  const std::string inputs = DigestInputs(folders.source, step, ReadableContent(folders.source));
  // A stage that is being made again is no longer whole.
  if (Stands(StagedRecordFile(folders, step))) RemoveTree(StagedRecordFile(folders, step));
  const Folders staged = StageFolders(folders, step);
  StageKept(folders, staged, step);
  // What the step reads of what the others baked, the templates the models for one, is what will stand with it.
  const fs::path lent = LendAsItWillStand(folders, fmt::format("{}.view", step));
  engine::SetContentRoot(lent.string());
  try {
    bake(staged);
  } catch (const std::exception&) {
    // A stage that failed is of no use to any build.
    RecordCaches(folders, step);
    RemoveTree(staged.output);
    RemoveTree(lent);
    throw;
  }
  engine::SetContentRoot(folders.output);
  RemoveTree(lent);
  RecordCaches(folders, step);
  WriteWhole(StagedInputsFile(folders, step), inputs);
  WriteWhole(StagedRecordFile(folders, step), engine::FormatContentRecord(ListMade(staged, step)));
  MarkDone(folders, step);
}

void CompareOutput(const Folders& folders) {
  const std::vector<std::string> content = ReadableContent(folders.source);
  MakeFolder(folders.work);
  MakeFolder(MarksOf(folders));
  RefuseClosedFolder(folders.work);
  // The rest of the work folder is looked at once no step of another build changes it.
  const StepLocks locks(folders.work, EveryLock());
  RemoveLeftStages(folders);
  RefuseClosedWork(folders.work);
  MakeFolder(folders.output);
  FinishCommit(folders);
  RemoveLeftAside(folders);
  bool anyStale = false;
  for (const auto& [step, made] : kSteps) {
    const bool kept = KeepCachesIfWhole(folders, step);
    const auto record = ReadStepRecord(folders, step);
    // A stage that waits was made from the content as it was then, and must still be what the step made.
    const bool waiting = HasStage(folders, step);
    const auto staged = waiting ? ReadRecordFile(StagedRecordFile(folders, step)) : std::nullopt;
    const std::optional<std::string> read =
        engine::ReadFile(waiting ? StagedInputsFile(folders, step) : InputsFile(folders, step));
    const bool stale =
        !kept || !record ||
        (waiting && (!staged || engine::FindContentFault(StageFolders(folders, step).output, *staged))) ||
        read != DigestInputs(folders.source, step, content) || engine::FindContentFault(folders.output, *record) ||
        LinksAmong(folders, *record);
    if (stale || !Stands(StaleMarkFile(folders, step))) Mark(folders, step);
    anyStale = anyStale || stale;
  }
  if (anyStale) return;  // the record is made again after the steps
  const std::optional<std::string> record =
      engine::ReadFile(folders.output + "/" + std::string(engine::kContentRecordFile));
  const auto files = MergeStepRecords(folders);
  const bool waiting = std::ranges::any_of(
      RecordedSteps(), [&](const std::string& step) { return Stands(StagedRecordFile(folders, step)); });
  if (waiting || !record || !files || *record != engine::FormatContentRecord(*files) ||
      !Stands(StaleMarkFile(folders, "record"))) {
    Mark(folders, "record");
  }
}

void RecordContent(const Folders& folders, const std::string& checker) {
  const StepLocks locks(folders.work, EveryLock());
  MakeFolder(folders.output);
  FinishCommit(folders);
  std::set<std::string> staged;
  std::vector<engine::RecordedFile> files;
  for (const std::string& step : RecordedSteps()) {
    std::optional<std::vector<engine::RecordedFile>> made = ReadRecordFile(StagedRecordFile(folders, step));
    if (made) {
      staged.insert(step);
    } else {
      // A stage whose record cannot be read is no whole stage, and the check must not lend it.
      if (HasStage(folders, step)) RemoveTree(StagedRecordFile(folders, step));
      made = ReadStepRecord(folders, step);
    }
    if (!made) throw engine::Error("the step {} of the bake left no record of what it wrote; build again", step);
    files.insert(files.end(), made->begin(), made->end());
  }
  std::ranges::sort(files, {}, &engine::RecordedFile::path);
  for (size_t i = 1; i < files.size(); ++i) {
    if (files[i].path == files[i - 1].path) throw engine::Error("two steps wrote {}", files[i].path);
  }
  CheckAsItWillStand(folders, checker);
  // Every stage moves within the output folder, which must be written to; this is known before the first moves.
  if (!staged.empty() && access(folders.output.c_str(), W_OK | X_OK) != 0) {
    FailToReplace(fs::path(folders.output) / OutputsOf(*staged.begin()).front(),
                  std::make_error_code(std::errc::permission_denied));
  }
  std::string steps;
  for (const std::string& step : staged) steps += step + "\n";
  WriteWhole(CommitFile(folders), steps);
  FinishCommit(folders);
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
