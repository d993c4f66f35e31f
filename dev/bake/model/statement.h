#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/value.h"

namespace bake::model {

/// One line of a model file with the lines nested under it: `box steel 1 2 1 at 0 1 0 mirror` has the verb "box", four
/// arguments and the options "at" and "mirror".
struct Statement {
  using Words = std::vector<std::string>;

  /// `body` is a list of lines; faults are reported at `origin`.
  Statement(const std::string& line, const engine::Value& body, const engine::Value& origin);

  /// The words after an option, or none when the line lacks it.
  const Words* Option(std::string_view name) const;

  std::string text;
  std::string verb;
  Words arguments;
  std::map<std::string, Words, std::less<>> options;
  /// The `name=value` words, in order.
  std::vector<std::pair<std::string, std::string>> settings;
  std::vector<Statement> children;
  /// Empty but for its file and line.
  engine::Value where;
};

}  // namespace bake::model
