#pragma once

#include <functional>
#include <string_view>

namespace bake::model {

/// What a formula may ask of the place where it is written.
struct FormulaContext {
  /// The number a name stands for; throws for an unknown one.
  std::function<float(std::string_view)> lookUp;
  /// The next number of a repeatable sequence, in 0..1.
  std::function<float()> random;
};

/// Works out arithmetic such as `size*.5+sin(i*30)`. It knows `+ - * / %`, the comparisons `< <= > >= == !=`, `&` and
/// `|` (all giving 0 or 1), and `sin cos` (degrees), `abs floor min max rand(a,b) pick(n,first,second,...)`.
/// Throws std::invalid_argument for anything else.
float Evaluate(std::string_view formula, const FormulaContext& context);

}  // namespace bake::model
