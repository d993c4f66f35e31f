#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"

namespace bake {

/// One sprite to draw: a self-contained SVG text and what to do with its pixels.
struct PictureSource {
  std::string name;
  /// "file:line", for complaints.
  std::string origin;
  std::string svg;
  /// In canvas units.
  engine::Vec2 size{0};
  engine::Vec4 border{0};
  int pixelWidth = 0;
  int pixelHeight = 0;
  /// The width of the ink line around the whole shape and how much further it reaches below, in pixels.
  float outline = 0;
  float drop = 0;
};

/// What is inside the root element of an SVG file, its variants written out.
std::string ReadPictureLibrary(const std::string& file, const std::string& text);

/// Fails on the first `use` or paint in a shared file that names an id which neither it nor `library` defines.
void CheckPictureLibrary(const std::string& file, const std::string& text, const std::string& library);

/// The sprites of the SVG file that lies at `path` (without suffix) under the pictures folder: each of its symbols,
/// or the whole picture when it has none. They may use all that `library` defines, and nothing else: a reference to
/// an id that neither defines fails at its line.
std::vector<PictureSource> ReadPictureSheet(const std::string& file, const std::string& path, const std::string& text,
                                            const std::string& library);

}  // namespace bake
