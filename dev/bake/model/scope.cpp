/*
 * Works out what a word in a model line stands for, a number or a colour. Names are looked up from
 * the innermost scope outwards, and a colour falls back on the palette when no scope has the name.
 * Numbers are formulas whose random draws come from the dice that nested scopes share, so the
 * order in which things are worked out decides the results.
 */
#include "bake/model/scope.h"

#include <fmt/core.h>

#include "bake/model/formula.h"

namespace bake::model {
namespace {

Vec3 Lighter(Vec3 color) { return glm::mix(color, Vec3(1, 1, 0.96f), 0.22f); }

/// Splits at the commas outside brackets.
std::vector<std::string_view> SplitArguments(std::string_view text) {
  // The pieces are views into `text`. `2,red,pick(1,a,b)` gives `2`, `red` and `pick(1,a,b)`, as
  // the last commas lie at depth 1. The loop runs one step past the end to push the last piece.
  std::vector<std::string_view> arguments;
  size_t start = 0;
  int depth = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || (text[i] == ',' && depth == 0)) {
      arguments.push_back(text.substr(start, i - start));
      start = i + 1;
    } else {
      depth += (text[i] == '(') - (text[i] == ')');
    }
  }
  return arguments;
}

}  // namespace

Vec3 Darker(Vec3 color) { return glm::pow(color, Vec3(1.12f)) * Vec3(0.84f, 0.83f, 0.89f); }

Scope Scope::Inner() const {
  Scope inner(*_palette, *_dice);
  inner._outer = this;
  return inner;
}

void Scope::Set(const std::string& name, std::string_view text) {
  // The value is worked out before it is stored, so `n` set to `n+1` in an inner scope starts from
  // the outer `n` and leaves that one as it was.
  const std::optional<Vec3> color = FindColor(text);
  const Named value = color ? Named(*color) : Named(Number(text));
  _values[name] = value;
}

const Scope::Named* Scope::Find(std::string_view name) const {
  // The nearest name wins whatever its kind: an inner colour hides an outer number, and Number
  // then reports the name as missing.
  if (const auto found = _values.find(name); found != _values.end()) return &found->second;
  return _outer ? _outer->Find(name) : nullptr;
}

/// Far past the size of any map, and still with room in a float for the fractions of a shape.
constexpr float kLargestNumber = 1e6;

float Scope::Number(std::string_view formula) const {
  const auto lookUp = [this](std::string_view name) {
    if (const float* number = std::get_if<float>(Find(name))) return *number;
    throw std::invalid_argument(fmt::format("no number is called '{}'", name));
  };
  // The standard distributions differ between libraries; this gives the same model everywhere.
  const float number = Evaluate(formula, {lookUp, [this] { return static_cast<float>((*_dice)() % 10000) / 10000; }});
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(std::abs(number) <= kLargestNumber)) {
    throw std::invalid_argument(fmt::format("'{}' is {}, beyond what a model can use", formula, number));
  }
  return number;
}

std::vector<float> Scope::Numbers(const Statement::Words& formulas, size_t least, size_t most) const {
  std::vector<float> numbers;
  for (const std::string& formula : formulas) numbers.push_back(Number(formula));
  if (numbers.size() < least || numbers.size() > most) {
    throw std::invalid_argument(fmt::format("found {} numbers where {} {} belong", numbers.size(),
                                            numbers.size() < least ? "at least" : "at most",
                                            numbers.size() < least ? least : most));
  }
  return numbers;
}

std::optional<Vec3> Scope::FindColor(std::string_view text) const {
  if (text.ends_with('+') || text.ends_with('-')) {
    // The last sign is applied last: `red+-` lightens red and then darkens the result.
    const std::optional<Vec3> base = FindColor(text.substr(0, text.size() - 1));
    return base ? std::optional(text.ends_with('+') ? Lighter(*base) : Darker(*base)) : std::nullopt;
  }
  if (constexpr std::string_view kPick = "pick("; text.starts_with(kPick) && text.ends_with(')')) {
    const auto choices = SplitArguments(text.substr(kPick.size(), text.size() - kPick.size() - 1));
    // The first choice settles whether this is a colour at all. It is asked before the selector is
    // worked out, so a `pick` among numbers does not draw for its selector here.
    if (choices.size() < 2 || !FindColor(choices[1])) return std::nullopt;
    const float choice = Number(choices[0]);
    // With two colours the selector runs from 1 up to, but not including, 3, and its fraction is
    // cut: 2.9 takes the second colour.
    return choice >= 1 && choice < choices.size() ? FindColor(choices[static_cast<size_t>(choice)]) : std::nullopt;
  }
  if (text.starts_with("0x")) {
    const auto color = engine::Color::FromHex(text.substr(2));
    return color ? std::optional(Vec3(color->r, color->g, color->b)) : std::nullopt;
  }
  if (const Named* named = Find(text)) {
    return std::holds_alternative<Vec3>(*named) ? std::optional(std::get<Vec3>(*named)) : std::nullopt;
  }
  const auto found = _palette->find(text);
  return found == _palette->end() ? std::nullopt : std::optional(found->second);
}

Vec3 Scope::Color(std::string_view text) const {
  if (const std::optional<Vec3> color = FindColor(text)) return *color;
  throw std::invalid_argument(fmt::format("no colour is called '{}'", text));
}

}  // namespace bake::model
