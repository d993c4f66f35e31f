/*
 * Works out a formula while reading it, in one pass from left to right and without building a
 * tree. Each level of precedence calls the next tighter one for its operands, and parentheses and
 * arguments start again at the loosest. The levels share the unread rest of the text, which
 * shrinks as symbols, names and numbers are taken. Spaces are not skipped, so a formula that holds
 * one fails.
 */
#include "bake/model/formula.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace bake::model {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

/// A recursive-descent reader, one function per level of precedence.
class Reader {
 public:
  Reader(std::string_view formula, const FormulaContext& context)
      : _formula(formula), _rest(formula), _context(context) {}

  // Text left over means that no level could use it, as the second `<` in `1<2<3`. The finite
  // check catches results such as `1/0`.
  float Whole() {
    const float value = Logic();
    if (!_rest.empty() || !std::isfinite(value)) Fail();
    return value;
  }

 private:
  [[noreturn]] void Fail() const { throw std::invalid_argument("cannot work out '" + std::string(_formula) + "'"); }

  bool Take(std::string_view symbol) {
    if (!_rest.starts_with(symbol)) return false;
    _rest.remove_prefix(symbol.size());
    return true;
  }

  // `&` and `|` bind equally and group from the left, so `1|0&0` is 0.
  float Logic() {
    float value = Comparison();
    while (true) {
      if (Take("&")) {
        // The right side is read first because a short circuit on `value` would leave its text
        // unread.
        value = Comparison() != 0 && value != 0;
      } else if (Take("|")) {
        value = Comparison() != 0 || value != 0;
      } else {
        return value;
      }
    }
  }

  float Comparison() {
    const float left = Sum();
    // The two-character symbols must be tried before `<` and `>`, which would otherwise take their
    // first half and leave a stray `=`.
    if (Take("<=")) return left <= Sum();
    if (Take(">=")) return left >= Sum();
    if (Take("==")) return left == Sum();
    if (Take("!=")) return left != Sum();
    if (Take("<")) return left < Sum();
    if (Take(">")) return left > Sum();
    return left;
  }

  float Sum() {
    float value = Product();
    while (true) {
      if (Take("+")) {
        value += Product();
      } else if (Take("-")) {
        value -= Product();
      } else {
        return value;
      }
    }
  }

  float Product() {
    float value = Operand();
    while (true) {
      if (Take("*")) {
        value *= Operand();
      } else if (Take("/")) {
        value /= Operand();
      } else if (Take("%")) {
        // The result has the sign of the left side: `-7%3` is -1.
        value = std::fmod(value, Operand());
      } else {
        return value;
      }
    }
  }

  float Operand() {
    // The minus binds tighter than any operator between two operands, and may be repeated.
    if (Take("-")) return -Operand();
    if (Take("(")) {
      const float value = Logic();
      if (!Take(")")) Fail();
      return value;
    }
    if (!_rest.empty() && std::isalpha(static_cast<unsigned char>(_rest.front()))) return Named();
    float value = 0;
    const auto [end, error] = std::from_chars(_rest.data(), _rest.data() + _rest.size(), value);
    if (error != std::errc()) Fail();
    _rest.remove_prefix(end - _rest.data());
    return value;
  }

  float Named() {
    const auto end = std::ranges::find_if(_rest, [](unsigned char c) { return !std::isalnum(c) && c != '_'; });
    const std::string_view name(_rest.begin(), end);
    _rest.remove_prefix(name.size());
    // A parenthesis right after the name makes it a function; any other name is looked up in the
    // context.
    if (!Take("(")) return _context.lookUp(name);
    std::vector<float> arguments;
    do {
      // At least one argument is always read, since `f()` fails on the `)`; Call relies on this
      // when it takes the first and last.
      arguments.push_back(Logic());
    } while (Take(","));
    if (!Take(")")) Fail();
    return Call(name, arguments);
  }

  float Call(std::string_view name, const std::vector<float>& arguments) const {
    const float a = arguments.front();
    const float b = arguments.back();
    if (arguments.size() == 1) {
      if (name == "sin") return std::sin(a * kRadiansPerDegree);
      if (name == "cos") return std::cos(a * kRadiansPerDegree);
      if (name == "abs") return std::abs(a);
      if (name == "floor") return std::floor(a);
    }
    if (arguments.size() == 2) {
      if (name == "min") return std::min(a, b);
      if (name == "max") return std::max(a, b);
      // Every argument is worked out before the call, so a `rand` among the choices of `pick`
      // advances the sequence even when it is not picked.
      if (name == "rand") return std::lerp(a, b, _context.random());
    }
    // Index 0 holds the choice itself, so the choices count from 1: `pick(2,10,20,30)` gives 20. A
    // fraction is cut off, and a number outside the choices fails.
    if (name == "pick" && a >= 1 && a < static_cast<float>(arguments.size())) return arguments[static_cast<size_t>(a)];
    Fail();
  }

  std::string_view _formula;
  std::string_view _rest;
  const FormulaContext& _context;
};

}  // namespace

float Evaluate(std::string_view formula, const FormulaContext& context) { return Reader(formula, context).Whole(); }

}  // namespace bake::model
