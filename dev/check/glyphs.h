#pragma once

#include <string>

#include "check/data.h"

namespace check {

/// Finds every character that a text of a template, a scene or a table needs and that the baked font which draws it
/// lacks, where the game would draw a question mark in its place. `named` is where a table's file is named from.
void CheckGlyphs(const std::string& named, Faults& faults);

}  // namespace check
