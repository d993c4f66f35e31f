#pragma once

#include <string>

/// Makes up player names.
namespace tools::UniqueNameGenerator {

/// An adjective, a noun and now and then a number: RustyTank, ShinyDragon417.
std::string GeneratePlayerName();
/// Such a name, or one that a person might have typed.
std::string GenerateBotName();

}  // namespace tools::UniqueNameGenerator
