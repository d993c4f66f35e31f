/*
 * Breaks a line into a verb, arguments, options and settings, and builds the lines nested under it
 * in the same way. Words are read from left to right, and the latest option collects the plain
 * words that follow it.
 */
#include "bake/model/statement.h"

#include <fmt/core.h>

#include <set>
#include <sstream>

namespace bake::model {
namespace {

const std::set<std::string> kOptions = {"about",  "along", "alpha", "arc",   "at",      "bevel",  "cap",
                                        "fine",   "flat",  "from",  "glow",  "if",      "mirror", "portrait",
                                        "repeat", "ring",  "rough", "scale", "scenery", "shade",  "sides",
                                        "soft",   "step",  "sun",   "tag",   "taper",   "to",     "turn"};

/// Where the `=` of a `name=value` word is, or npos.
size_t FindAssignment(const std::string& word) {
  // The first of these signs decides: `n=2` is an assignment at 1, while `n<=2`, `n==2` and
  // `pick(a=1)` are none. For `n=` the next character is the string's closing null, which may be
  // read.
  const size_t end = word.find_first_of("=<>!(");
  return end != std::string::npos && word[end] == '=' && word[end + 1] != '=' ? end : std::string::npos;
}

}  // namespace

Statement::Statement(const std::string& line, const engine::Value& body, const engine::Value& origin) : text(line) {
  where.CopyOrigin(origin);
  std::istringstream words(line);
  words >> verb;
  Words* open = &arguments;
  for (std::string word; words >> word;) {
    if (kOptions.contains(word)) {
      if (options.contains(word)) where.Fail(fmt::format("'{}' is given twice", word));
      // Entries of a map stay where they are as others are added, so the pointer holds. An option
      // with no words keeps an empty list, which Option tells apart from a missing one.
      open = &options[word];
    } else if (const size_t equals = FindAssignment(word); equals != std::string::npos) {
      // Leaves `open` alone: `at 1 n=2 3 4` gives `at` the words 1, 3 and 4.
      settings.emplace_back(word.substr(0, equals), word.substr(equals + 1));
    } else {
      open->push_back(word);
    }
  }
  for (const engine::Value& item : body.AsList()) {
    if (item.IsString()) {
      children.emplace_back(item.AsString(), engine::Value(), item);
    } else if (item.IsMap() && item.AsMap().size() == 1) {
      children.emplace_back(item.AsMap()[0].first, item.AsMap()[0].second, item);
    } else {
      item.Fail("expected one line, or one line with a colon and a list under it");
    }
  }
}

const Statement::Words* Statement::Option(std::string_view name) const {
  const auto found = options.find(name);
  return found == options.end() ? nullptr : &found->second;
}

}  // namespace bake::model
