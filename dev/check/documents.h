#pragma once

#include <set>
#include <string>
#include <vector>

namespace check {

/// Logs an error for each template and scene that the game opens by its name and that is missing, and for a scene to
/// start on that has no objects.
void CheckNamedDocuments();

/// The faults, of which those that make the same complaint are one mistake seen from several places: only the first
/// place is kept, since mending it mends them all.
std::vector<std::string> OnePerMistake(const std::set<std::string, std::less<>>& faults);

}  // namespace check
