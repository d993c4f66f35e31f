#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/value.h"

namespace bake::model {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;

enum class Primitive { Box, Cylinder, Cone, Ball, Dome, Capsule, Torus, Pipe, Lathe, Prism, Sheet, Disc, Rock };

/// How a shape is coloured.
struct Paint {
  /// Blended over the shape's height.
  Vec3 bottom{1};
  Vec3 top{1};
  /// Replaces the colour on faces that look up: snow, moss.
  std::optional<Vec3> cap;
  /// 1 ignores the lighting.
  float glow = 0;
};

/// One primitive of a model, with every formula worked out.
struct Shape {
  Primitive primitive = Primitive::Box;
  std::vector<float> size;
  /// Into the model's space.
  Mat4 placement{1};
  Paint paint;
  /// Negative leaves it to the primitive.
  float bevel = -1;
  /// Around the axis; 0 leaves it to the primitive. Faceted shapes keep theirs in pictures too.
  int sides = 0;
  /// Scale of the top in x and z, relative to the bottom.
  Vec2 taper{1};
  /// Degrees of a round shape that are there.
  float arc = 360;
  bool faceted = false;
  /// Too small to see in play: only in the model's picture.
  bool fine = false;
  int seed = 0;
  /// Index of the part it moves with.
  int part = 0;
};

/// A named node of a model that animations and code can move. At rest every part is unturned and of scale 1, however
/// its shapes were placed, so one clip suits all models whose parts have the same names.
struct Part {
  std::string name;
  std::string tag;
  int parent = -1;
  /// Its pivot, in the model's space.
  Vec3 origin{0};
};

/// A mark painted on the ground.
struct Stain {
  enum class Form { Oval, Rectangle, Mottle };

  Form form = Form::Oval;
  /// Half its extent; for mottling, the size of the blotches and the share of ground they cover.
  Vec2 size{1};
  Mat4 placement{1};
  Vec3 color{1};
  float alpha = 1;
  /// Width of the blurred edge.
  float soft = 0;
  /// How far the edge wanders.
  float rough = 0;
  /// The line that paints it.
  engine::Value where;
};

/// The painted plane at height 0 that a piece of scenery stands on.
struct Ground {
  Vec3 color{1};
  Vec2 min{0};
  Vec2 max{0};
  /// Where the light travels, and what the scenery's shadows multiply the paint by.
  Vec3 sun{0, -1, 0};
  Vec3 shade{0.7f};
};

/// A tree of parts with their shapes. Part 0 is the root, and parents come before their children.
struct Model {
  std::string name;
  /// The line that begins it.
  engine::Value where;
  std::vector<Part> parts;
  std::vector<Shape> shapes;
  std::optional<Ground> ground;
  std::vector<Stain> stains;
  /// Degrees round and above its face from which its picture is taken; none for a model without one.
  std::optional<Vec2> portrait;
  /// Stands still and is only seen from above: drawn matt, and built without undersides or a moving shadow.
  bool scenery = false;
  /// Changes whenever anything above does.
  size_t fingerprint = 0;
};

}  // namespace bake::model
