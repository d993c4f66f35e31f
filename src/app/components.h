#pragma once

namespace app {

/// Makes every class that content may name known by that name.
void RegisterAllComponents();

}  // namespace app
