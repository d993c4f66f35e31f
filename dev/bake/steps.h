#pragma once

#include <string>

namespace bake {

struct Folders {
  std::string source;  ///< content/
  std::string output;  ///< what the game reads
  std::string work;    ///< caches, and files that one step leaves for another
};

// Each step bakes one kind of content, and throws an `engine::Error` naming file and line at the first fault.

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

/// Comes after all the others: lists every file of the output with its size and hash, which the game checks at the
/// start. It reads nothing of the source.
void RecordContent(const Folders& folders);

}  // namespace bake
