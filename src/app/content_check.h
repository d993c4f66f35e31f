#pragma once

#include <string>

namespace app {

/// Throws one line that names the first part of the installed content that is missing, cannot be read or is not what
/// the build wrote, so that a broken install stops before it reads or writes the save. The scenes must have been
/// given to the engine. A content folder found whole is not looked at again in the same process.
void CheckContent();

/// How the player mends the content under `root`: by building it again in a build folder, or else by installing again.
std::string ContentRemedy(const std::string& root);

}  // namespace app
