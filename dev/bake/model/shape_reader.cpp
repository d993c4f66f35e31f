/*
 * Turns the words of one line into a shape, a stain or the ground. Each of the three readers
 * checks the verb first and gives none when it is not theirs, so a line can be offered to them in
 * turn. They read the name or paint before the sizes, because the sizes are the arguments after
 * it. Numbers are worked out afresh whenever they are asked for, so a formula with a random draw
 * can differ between readings, and moving a reading can change the model.
 */
#include "bake/model/shape_reader.h"

#include <fmt/core.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "bake/model/ground.h"

namespace bake::model {
namespace {

struct Form {
  Primitive primitive;
  size_t leastSizes;
  size_t mostSizes;
  /// Its sizes are radii that stretch a shape of radius 1.
  bool stretched = false;
};

constexpr size_t kLongestOutline = 99;

/// Past this a round shape costs triangles that no one sees.
constexpr int kMostSides = 64;

// The upper limit also tells an outline from a measured shape: a form with kLongestOutline is let
// off the check for negative sizes in AsShape.
const std::map<std::string, Form> kForms = {
    {"box", {Primitive::Box, 3, 3}},
    {"cyl", {Primitive::Cylinder, 2, 2}},
    {"cone", {Primitive::Cone, 2, 2}},
    {"capsule", {Primitive::Capsule, 2, 2}},
    {"torus", {Primitive::Torus, 2, 2}},
    {"pipe", {Primitive::Pipe, 3, 3}},
    {"lathe", {Primitive::Lathe, 4, kLongestOutline}},
    {"prism", {Primitive::Prism, 7, kLongestOutline}},
    {"sheet", {Primitive::Sheet, 6, kLongestOutline}},
    {"ball", {Primitive::Ball, 1, 3, true}},
    {"dome", {Primitive::Dome, 1, 3, true}},
    {"disc", {Primitive::Disc, 1, 2, true}},
    {"rock", {Primitive::Rock, 1, 3, true}},
};

const std::map<std::string, Stain::Form> kStainForms = {
    {"stain", Stain::Form::Oval}, {"patch", Stain::Form::Rectangle}, {"mottle", Stain::Form::Mottle}};

/// Radii in x, y and z: one number is all three, and two are across and up (for a disc, its two ways across).
Vec3 Radii(const Shape& shape) {
  // `2` gives (2, 2, 2) and `2 3` gives (2, 3, 2). A disc with `2 3` gives (2, 1, 3); the 1 keeps
  // its flat axis from bringing the determinant to zero, which AsShape refuses.
  const std::vector<float>& size = shape.size;
  if (shape.primitive == Primitive::Disc) return {size.front(), 1, size.back()};
  return size.size() == 3 ? Vec3(size[0], size[1], size[2]) : Vec3(size.front(), size.back(), size.front());
}

/// Swings y round to `way`.
Mat4 Aim(Vec3 way) { return glm::mat4_cast(glm::quat(engine::kUp, glm::normalize(way))); }

}  // namespace

float ShapeReader::Number(std::string_view option, float otherwise) const {
  const auto* words = _line.Option(option);
  // The fallback is for a missing option only. One that is there with no number after it, or with
  // two, throws.
  return words ? _scope.Numbers(*words, 1, 1)[0] : otherwise;
}

Vec3 ShapeReader::Vector(std::string_view option, Vec3 otherwise) const {
  const auto* words = _line.Option(option);
  if (!words) return otherwise;
  // Worked out once for all three, so a random `scale` of one word keeps the proportions, while
  // three words draw separately.
  if (words->size() == 1) return Vec3(_scope.Number(words->front()));
  const std::vector<float> numbers = _scope.Numbers(*words, 3, 3);
  return {numbers[0], numbers[1], numbers[2]};
}

const std::string& ShapeReader::Word(std::string_view option) const {
  const auto* words = _line.Option(option);
  if (!words || words->size() != 1) throw std::invalid_argument(fmt::format("'{}' needs one word after it", option));
  return words->front();
}

Vec3 ShapeReader::Axis(std::string_view option) const {
  const std::string name = _line.Option(option) ? Word(option) : "y";
  if (name != "x" && name != "y" && name != "z") throw std::invalid_argument(fmt::format("'{}' is no axis", name));
  return Vec3(name == "x", name == "y", name == "z");
}

const std::string& ShapeReader::Name() const {
  if (_line.arguments.empty()) throw std::invalid_argument(fmt::format("'{}' needs a name or colour", _line.verb));
  return _line.arguments.front();
}

std::vector<float> ShapeReader::Sizes(size_t least, size_t most) const {
  // Needs at least one argument, since `begin() + 1` would pass the end of an empty list. The
  // readers go through Name first, which throws in that case.
  return _scope.Numbers({_line.arguments.begin() + 1, _line.arguments.end()}, least, most);
}

Mat4 ShapeReader::Placement() const {
  // Named one by one, because they may draw random numbers and the order of arguments is the compiler's choice.
  const Vec3 position = Vector("at", Vec3(0));
  const Vec3 angles = Vector("turn", Vec3(0));
  // The scale can be read inside the call, as it is the only argument left that may draw.
  return engine::ComposeMatrix(position, engine::FromEuler(angles), Vector("scale", Vec3(1)));
}

Paint ShapeReader::ReadPaint() const {
  const std::string_view text = Name();
  const size_t colon = text.find(':');
  Paint paint;
  // Read before the colours because the bottom depends on it. A bare `glow` means 1.
  if (const auto* glow = _line.Option("glow")) paint.glow = glow->empty() ? 1 : Number("glow", 1);
  paint.top = _scope.Color(colon == std::string_view::npos ? text : text.substr(colon + 1));
  // `rust:steel` has rust at the bottom and steel on top. With one colour the bottom is a darker
  // top, and the more the paint glows the less it darkens: at a glow of 1 both ends are the same.
  paint.bottom = colon == std::string_view::npos ? glm::mix(Darker(paint.top), paint.top, paint.glow)
                                                 : _scope.Color(text.substr(0, colon));
  if (_line.Option("cap")) paint.cap = _scope.Color(Word("cap"));
  return paint;
}

std::optional<Shape> ShapeReader::AsShape(const Mat4& placement) const {
  const auto found = kForms.find(_line.verb);
  if (found == kForms.end()) return std::nullopt;
  const Form& form = found->second;
  Shape shape{.primitive = form.primitive, .paint = ReadPaint()};
  if (_line.Option("to")) {
    // The span supplies the height, which is always the second size.
    const Vec3 from = Vector("from", Vec3(0));
    const Vec3 span = Vector("to", from) - from;
    // Aim divides by the span's length, so a span of zero would fill the matrix with NaN.
    if (span == Vec3(0)) throw std::invalid_argument("'from' and 'to' are the same point");
    // One size fewer than usual, as the span fills a place: a box takes 2 here. A ball, which can
    // do with 1, still takes 1 for its radius across.
    const size_t count = std::max<size_t>(form.leastSizes, 2) - 1;
    shape.size = Sizes(count, count);
    // `box steel 1 2 to 0 4 0` ends up with the sizes 1, 4 and 2. For a stretched shape the size
    // is a radius, so the same span of 4 becomes 2.
    shape.size.insert(shape.size.begin() + 1, glm::length(span) / (form.stretched ? 2 : 1));
    // A cone is set down at `from` and the others at the middle of the span, (0, 2, 0) for a span
    // from the origin to (0, 4, 0). The span gives the direction, so `along` is not read here.
    shape.placement =
        glm::translate(placement, form.primitive == Primitive::Cone ? from : from + span / 2.f) * Aim(span);
  } else {
    shape.size = Sizes(form.leastSizes, form.mostSizes);
    shape.placement = placement * Aim(Axis("along"));
  }
  // An outline's points may lie anywhere; a measure cannot be less than nothing.
  if (form.mostSizes != kLongestOutline && std::ranges::any_of(shape.size, [](float size) { return size < 0; })) {
    throw std::invalid_argument("a size cannot be below zero; turn or mirror the shape instead");
  }
  // A lathe turns its outline round the axis, so each point's first number is a distance from it.
  if (form.primitive == Primitive::Lathe) {
    // Steps over the heights, which may be negative: the points `1 -2 0.5 3` pass, as only 1 and
    // 0.5 are radii.
    for (size_t i = 0; i < shape.size.size(); i += 2) {
      if (shape.size[i] < 0) {
        throw std::invalid_argument("a lathe's radius cannot be below zero; each point is a radius and a height");
      }
    }
  }
  // Multiplied on the right, so the radii stretch the shape along its own axes before it is aimed.
  // This comes before the determinant is checked, so that a radius of 0 is caught there.
  if (form.stretched) shape.placement = glm::scale(shape.placement, Radii(shape));
  if (glm::determinant(shape.placement) == 0) throw std::invalid_argument("the shape has no size");
  if (const auto* taper = _line.Option("taper")) {
    // One number serves for both: `0.5` gives {0.5, 0.5}.
    const std::vector<float> scales = _scope.Numbers(*taper, 1, 2);
    shape.taper = {scales.front(), scales.back()};
  }
  shape.bevel = Number("bevel", shape.bevel);
  // 0 stands for a missing option. The cast cuts 6.5 to 6, which the check below finds unequal to
  // the number and refuses.
  shape.sides = static_cast<int>(Number("sides", 0));
  if (_line.Option("sides") && (shape.sides < 1 || shape.sides > kMostSides || Number("sides", 0) != shape.sides)) {
    throw std::invalid_argument(fmt::format("'sides' is a whole number from 1 to {}", kMostSides));
  }
  shape.arc = Number("arc", shape.arc);
  shape.faceted = _line.Option("flat") || form.primitive == Primitive::Rock;
  shape.fine = _line.Option("fine");
  return shape;
}

std::optional<Stain> ShapeReader::AsStain(const Mat4& placement) const {
  const auto found = kStainForms.find(_line.verb);
  if (found == kStainForms.end()) return std::nullopt;
  const Vec3 color = _scope.Color(Name());
  const std::vector<float> size = Sizes(1, 2);
  // Values in braces are worked out from left to right, unlike the arguments of a call, so
  // `alpha`, `soft` and `rough` draw in the order written.
  return Stain{found->second,      {size.front(), size.back()}, placement,          color,
               Number("alpha", 1), Number("soft", 0),           Number("rough", 0), _line.where};
}

std::optional<Ground> ShapeReader::AsGround() const {
  if (_line.verb != "ground") return std::nullopt;
  const Vec3 color = _scope.Color(Name());
  const std::vector<float> edges = Sizes(4, 4);
  const Vec3 sun = engine::FromEuler(Vector("sun", {90, 0, 0})) * engine::kForward;
  if (sun.y >= 0) throw std::invalid_argument("the sun must shine downwards");
  // The two corners may come in either order: `0 0 -10 20` is 10 by 20 units. The corners
  // themselves are kept as given.
  const Vec2 pixels = glm::abs(Vec2(edges[2] - edges[0], edges[3] - edges[1])) * kGroundPixelsPerUnit;
  if (std::max(pixels.x, pixels.y) > kLargestGround) {
    throw std::invalid_argument(fmt::format(
        "the ground's picture would be {:.0f} by {:.0f} pixels, at {:.0f} to a unit, and it may be at most {} each way",
        pixels.x, pixels.y, kGroundPixelsPerUnit, kLargestGround));
  }
  // `shade` has no fallback: Word throws when it is missing.
  return Ground{color, {edges[0], edges[1]}, {edges[2], edges[3]}, sun, _scope.Color(Word("shade"))};
}

}  // namespace bake::model
