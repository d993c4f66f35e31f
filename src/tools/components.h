#pragma once

#include <vector>

namespace engine {
struct ClassInfo;
}

namespace tools {

/// The components of the tools that content may name.
std::vector<const engine::ClassInfo*> ToolsComponents();
void RegisterToolsComponents();

}  // namespace tools
