#pragma once

#include "bake/model/scope.h"

namespace bake::model {

/// Reads the options and arguments of one line, for one of its repeats.
class ShapeReader {
 public:
  ShapeReader(const Statement& line, const Scope& scope) : _line(line), _scope(scope) {}

  /// What `at`, `turn` and `scale` add up to.
  Mat4 Placement() const;
  /// Each is none when the line's verb is something else.
  std::optional<Shape> AsShape(const Mat4& placement) const;
  std::optional<Stain> AsStain(const Mat4& placement) const;
  std::optional<Ground> AsGround() const;

  float Number(std::string_view option, float otherwise) const;
  /// One number stands for all three.
  Vec3 Vector(std::string_view option, Vec3 otherwise) const;
  /// `x`, `y` or `z`; y when the option is missing.
  Vec3 Axis(std::string_view option) const;
  const std::string& Word(std::string_view option) const;
  /// The first argument.
  const std::string& Name() const;

 private:
  /// The arguments after the colour.
  std::vector<float> Sizes(size_t least, size_t most) const;
  Paint ReadPaint() const;

  const Statement& _line;
  const Scope& _scope;
};

}  // namespace bake::model
