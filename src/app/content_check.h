#pragma once

namespace app {

/// Throws one line that names the first part of the installed content that is missing, cannot be read or is not what
/// the build wrote, so that a broken install stops before it reads or writes the save. The scenes must have been
/// given to the engine.
void CheckContent();

}  // namespace app
