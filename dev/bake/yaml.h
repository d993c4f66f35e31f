#pragma once

#include <string>
#include <string_view>

#include "engine/base/value.h"

namespace bake {

/// Reads YAML into values that remember `fileName` and their line. Unquoted scalars become numbers, `true`, `false`
/// or null where they read as one; a key given twice is an error.
engine::Value ParseYaml(const std::string& text, std::string_view fileName);
engine::Value LoadYaml(const std::string& path);
/// Loads a file that must hold a map with at least one key, and fails at its first line with `complaint` otherwise: an
/// emptied file would bake as nothing, and what others name of it would show only later and elsewhere.
engine::Value LoadFilledYaml(const std::string& path, std::string_view complaint);

}  // namespace bake
