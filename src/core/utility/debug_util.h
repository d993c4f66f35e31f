#pragma once

#include <string>
#include <string_view>

/// Writes to the information log.
namespace game::DebugUtil {

void print(std::string_view text);
/// The text, then the calls that led here.
void printStack(std::string_view text);
/// The calls that led here, one to a line.
std::string StackText();

}  // namespace game::DebugUtil
