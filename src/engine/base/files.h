#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The whole file, or none when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path);
/// Replaces the file, making its folders first; throws an `Error` when that fails.
void WriteFile(const std::string& path, std::string_view bytes);
/// The files at any depth under `folder` that end in `suffix`: sorted, relative to the folder, the suffix removed.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view suffix = "");

/// The folder of the baked content: ../share/rivet-rampart from the running program, unless set otherwise.
const std::string& ContentRoot();
void SetContentRoot(std::string folder);
/// A baked file by its path under the content root, such as "tables/stagedata.csv".
std::optional<std::string> ReadContent(std::string_view path);

/// The line, counting from 1, on which the byte at `at` of a text stands, for a line that names a place in a file: a
/// line ends at "\n", "\r\n" or a lone "\r".
int LineOfByte(std::string_view text, size_t at);

}  // namespace engine
