#pragma once

#include <string>
#include <string_view>

#include "engine/base/value.h"

namespace bake {

/// Reads YAML into values that remember `fileName` and their line. Unquoted scalars become numbers, `true`, `false`
/// or null where they read as one; a key given twice is an error.
engine::Value ParseYaml(const std::string& text, std::string_view fileName);
engine::Value LoadYaml(const std::string& path);

}  // namespace bake
