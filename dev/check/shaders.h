#pragma once

#include <string>

#include "check/data.h"

namespace check {

/// Compiles and links every shader as the game's drawing does, in an offscreen window. `named` is where a mistake's
/// file is named from.
void CheckShaders(const std::string& named, Faults& faults);

}  // namespace check
