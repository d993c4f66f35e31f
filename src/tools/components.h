#pragma once

namespace tools {

/// Makes the tools' components known to content.
void RegisterToolsComponents();

}  // namespace tools
