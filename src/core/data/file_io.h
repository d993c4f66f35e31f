#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/value.h"

/// Downloaded texts, which are kept in the key-value store, and whole files.
namespace game::FileIO {

void SaveWWW(const std::string& filename, std::string text);
/// Empty when nothing was saved under that name.
std::string LoadText(const std::string& filename);
/// An empty map unless the saved text is a JSON object.
engine::Value LoadJson(const std::string& filename);

bool SaveBuffer(const std::string& filename, std::string_view bytes);
/// None for an empty or unreadable file.
std::optional<std::string> LoadBuffer(const std::string& filename);
/// The whole file; logs an error when it cannot be read.
std::optional<std::string> ReadOrReport(const std::string& path);

}  // namespace game::FileIO
