#pragma once

#include <functional>
#include <set>
#include <string>

namespace check {

/// The lines of the mistakes found, each once and in order.
using Faults = std::set<std::string, std::less<>>;

/// Reads every packaged table, the settings and the wave table as the game does, each against the rest of the baked
/// content where it names some of it. `named` is where a mistake's file is named from.
void CheckData(const std::string& named, Faults& faults);

}  // namespace check
