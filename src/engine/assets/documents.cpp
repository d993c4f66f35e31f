/*
 * Finds value trees by path, first among those provided in memory and then as files under the
 * content root. Listing joins both kinds, and the set keeps the names sorted and gives a name that
 * is in both only once.
 */
#include "engine/assets/documents.h"

#include <map>
#include <set>

#include "engine/base/files.h"
#include "engine/base/static.h"

namespace engine {
namespace {

Static<std::map<std::string, Value>> provided;

}  // namespace

std::optional<Value> LoadDocument(const std::string& path) {
  if (const auto found = provided->find(path); found != provided->end()) return found->second;
  const auto bytes = ReadContent(path + std::string(kDocumentSuffix));
  return bytes ? std::optional(Unpack(*bytes)) : std::nullopt;
}

std::vector<std::string> ListDocuments(const std::string& folder) {
  const std::vector<std::string> baked = ListFiles(ContentRoot() + "/" + folder, kDocumentSuffix);
  std::set<std::string> names(baked.begin(), baked.end());
  for (const auto& entry : *provided) {
    // The slash keeps "UIOld/A" out of folder "UI", while "UI/Shop" is listed as "Shop".
    if (entry.first.starts_with(folder + "/")) names.insert(entry.first.substr(folder.size() + 1));
  }
  return {names.begin(), names.end()};
}

void ProvideDocument(const std::string& path, Value document) { (*provided)[path] = std::move(document); }

}  // namespace engine
