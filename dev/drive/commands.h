#pragma once

#include <iosfwd>

#include "drive/driver.h"

namespace drive {

/// Carries out one line of docs/driver.md and gives its answer, a map that starts with "ok".
engine::Value RunCommand(Driver& driver, const std::string& line);

/// Answers each line of `input` with a line of JSON, until `quit` or the end of the input; either quits the game.
void RunCommands(Driver& driver, std::istream& input, std::ostream& output);

}  // namespace drive
