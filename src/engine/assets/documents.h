#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/value.h"

namespace engine {

inline constexpr std::string_view kDocumentSuffix = ".doc";

/// A baked tree of values by its path under the content root, such as "templates/UI/FormShop".
std::optional<Value> LoadDocument(const std::string& path);
/// The documents at any depth under a folder, sorted, relative to it.
std::vector<std::string> ListDocuments(const std::string& folder);
/// Adds a document, or hides a baked one, for this run of the engine; tests use it.
void ProvideDocument(const std::string& path, Value document);

}  // namespace engine
