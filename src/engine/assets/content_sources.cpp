/*
 * Writes and searches a plain-text record of which content file made each name, one "name file"
 * line per entry. The lines follow the map's name order. The search reads a step's record through
 * ReadContent and takes the first line for the name, and a missing record or name gives an empty
 * string.
 */
#include "engine/assets/content_sources.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/base/files.h"

namespace engine {

std::string FormatContentSources(const ContentSources& sources) {
  std::string text;
  for (const auto& [name, file] : sources) text += fmt::format("{} {}\n", name, file);
  return text;
}

std::string ContentSourcesFile(std::string_view step) { return fmt::format("{}.sources", step); }

std::string WhereItWasMade(std::string_view step, std::string_view name, const std::string& source) {
  const std::optional<std::string> text = ReadContent(ContentSourcesFile(step));
  if (!text) return "";
  // The space closes the name, so "props/pad" does not match the line of "props/pad2".
  const std::string start = fmt::format("{} ", name);
  for (size_t at = 0, end = 0; at < text->size(); at = end + 1) {
    // A last line without a newline ends at the end of the text.
    end = std::min(text->find('\n', at), text->size());
    const std::string_view line = std::string_view(*text).substr(at, end - at);
    if (!line.starts_with(start)) continue;
    const std::string_view file = line.substr(start.size());
    if (!std::filesystem::exists(fmt::format("{}/{}", source, file))) {
      return fmt::format("; content/{}, which made it at the last build, is gone", file);
    }
    return fmt::format("; content/{} made it at the last build, and makes it no longer", file);
  }
  return "";
}

}  // namespace engine
