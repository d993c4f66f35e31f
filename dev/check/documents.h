#pragma once

#include <set>
#include <string>
#include <vector>

namespace check {

/// Logs an error for each template and scene that the game opens by its name and that is missing, and for a scene to
/// start on that has no objects.
void CheckNamedDocuments();

/// The faults, of which those that make the same complaint, or that name the same file as what made what they miss,
/// are one mistake seen from several places: only the first place is kept, since mending it mends them all. A fault
/// that names a picture or clip that is not there says which file of `source` (content/) made it at the last build.
std::vector<std::string> OnePerMistake(const std::set<std::string, std::less<>>& faults, const std::string& source);

}  // namespace check
