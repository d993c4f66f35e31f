#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
class Value;
}  // namespace engine

namespace check {

/// When `name` is the scene that the game starts on: logs an error for each class that the code finds by its one
/// instance there and that `scene`, built from `document`, lacks or holds twice, the second named at the line of the
/// scene's object that brings it. False when one is held twice, whose every reference by name would then find two.
bool CheckFirstScene(std::string_view name, const engine::Object& scene, const engine::Value& document);

/// Logs an error for each template and scene that the game opens by its name and that is missing, and for a scene to
/// start on that has no objects.
void CheckNamedDocuments();

/// The faults, of which those that make the same complaint, or that name the same file as what made what they miss,
/// are one mistake seen from several places: only the first place is kept, since mending it mends them all. A fault
/// that names a picture or clip that is not there says which file of `source` (content/) made it at the last build.
std::vector<std::string> OnePerMistake(const std::set<std::string, std::less<>>& faults, const std::string& source);

}  // namespace check
