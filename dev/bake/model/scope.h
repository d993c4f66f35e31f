#pragma once

#include <map>
#include <random>
#include <variant>

#include "bake/model/model.h"
#include "bake/model/statement.h"

namespace bake::model {

using Palette = std::map<std::string, Vec3, std::less<>>;

/// The named numbers and colours in force at a line: its own, then those of the lines around it, then the palette.
/// Its functions throw std::invalid_argument at words that make no sense.
class Scope {
 public:
  Scope(const Palette& palette, std::minstd_rand& dice) : _palette(&palette), _dice(&dice) {}
  /// Must not outlive this one.
  Scope Inner() const;

  void Set(const std::string& name, float number) { _values[name] = number; }
  /// Gives the name a colour where `text` is one, and else the number it works out to.
  void Set(const std::string& name, std::string_view text);

  float Number(std::string_view formula) const;
  /// Between `least` and `most` of them.
  std::vector<float> Numbers(const Statement::Words& formulas, size_t least, size_t most) const;
  /// A name, `0xrrggbb` or `pick(n,a,b,...)`, made a step lighter by each `+` after it and darker by each `-`.
  Vec3 Color(std::string_view text) const;

 private:
  using Named = std::variant<float, Vec3>;

  const Named* Find(std::string_view name) const;
  std::optional<Vec3> FindColor(std::string_view text) const;

  const Palette* _palette;
  std::minstd_rand* _dice;
  const Scope* _outer = nullptr;
  std::map<std::string, Named, std::less<>> _values;
};

/// One step darker, and a little cooler, as a painter would shade it.
Vec3 Darker(Vec3 color);

}  // namespace bake::model
