#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// Where each model and picture was read from at the last build that passed its check, which the build lends its steps
// and its check beside the content: a line about a model or picture that is no longer made can then name the file that
// made it, also when that file is gone.
namespace engine {

/// By name ("props/pad"), the file under content/ that made it ("models/props.yaml").
using ContentSources = std::map<std::string, std::string, std::less<>>;

/// One "name file" a line.
std::string FormatContentSources(const ContentSources& sources);

/// What a line about `name`, which is no longer made, adds to say which file of `source` (content/) made it at the
/// last build that passed, as `step` (a step of the build, "models" or "pictures") recorded it: "; content/FILE, which
/// made it at the last build, is gone", or nothing when that is not known.
std::string WhereItWasMade(std::string_view step, std::string_view name, const std::string& source);

/// Where the build lends what `step` recorded, under the content root.
std::string ContentSourcesFile(std::string_view step);

}  // namespace engine
