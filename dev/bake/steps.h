#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

struct Folders {
  std::string source;  ///< content/
  std::string output;  ///< what the game reads
  std::string work;    ///< caches, and files that one step leaves for another
  std::string marks;   ///< the marks that tell the build which step to run, with the build's own files; none for work
};

// Each step bakes one kind of content, and throws an `engine::Error` naming file and line at the first fault.

/// Copies a file's bytes into a file of the build's own rights, making its folders; false when it cannot be read.
bool CopyBytes(const std::filesystem::path& from, const std::filesystem::path& to);

/// Copies what needs no baking: tables, shaders, streamed files and the packaged settings.
void BakeFiles(const Folders& folders);
/// Draws the SVG pictures and packs them, with the PNGs under the work folder's thumbs/, into atlas pages.
void BakePictures(const Folders& folders);
/// Turns the fonts into metrics and one sheet of distance fields.
void BakeFonts(const Folders& folders);

/// Turns models into meshes and object trees, and leaves their portraits for the pictures.
void BakeModels(const Folders& folders);

/// Plays the synthesis recipes and note lists into one WAV file per clip.
void BakeSounds(const Folders& folders);

/// Expands templates and scenes into plain object trees, and packs them and the animations.
void BakeTemplates(const Folders& folders);

/// The steps whose outputs are recorded, by name.
std::vector<std::string> RecordedSteps();

/// Runs one step so that what it leaves is known to be what it wrote. The step bakes into a folder of its own, its
/// stage, which starts with the files of its outputs that are as its last record says, and records what the stage
/// holds once it has run to the end. The stage waits there for the last step, `RecordContent`. One build at a time runs
/// a step.
void RunRecordedStep(std::string_view step, void (*bake)(const Folders&), const Folders& folders);

/// Comes before all the others, at every build: fails when the build may not read the whole of the content, finishes
/// the putting in place that a stopped build began, makes the output folder, compares the output with what each step
/// recorded, and touches the work folder's mark of each step whose output was changed or removed since, so that the
/// build runs it again.
void CompareOutput(const Folders& folders);

/// Comes after all the others, holding every step's lock: has `checker`, the game's own reading, check the whole
/// content as it will stand, with the stages of the steps that ran in the place of their outputs. Only when that passes
/// does it put every stage in its place and join what the steps recorded into the record beside the output, which the
/// game checks at the start. A failing check leaves every baked byte and the record as they were, and the stages for
/// the next build.
void RecordContent(const Folders& folders, const std::string& checker);

/// Removes from an installed copy of the content every recorded file that is not what the build wrote, so that
/// installing copies it again.
void MendInstall(const std::string& built, const std::string& installed);

}  // namespace bake
