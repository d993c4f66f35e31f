#include "bake/model/library.h"

#include <fmt/core.h>

#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "bake/model/shape_reader.h"

namespace bake::model {
namespace {

constexpr int kDeepestNesting = 64;
/// More copies of one line than any model needs, and enough triangles to stall the build.
constexpr int kMostRepeats = 1000;
/// The most lines that a model may make, every copy of each counted: seven times what the largest map makes, and
/// still baked in moments. Nested repeats multiply, so their product is weighed before any copy is made.
constexpr double kMostMade = 10000;

/// A `use` line whose piece is being built, and so the source of what goes into that piece's slots.
struct Use {
  const Statement& line;
  const Use* outer;
};

/// What a line inherits from the lines around it.
struct Place {
  Mat4 placement{1};
  int part = 0;
  /// Ends the names of parts: "L" or "R" under a mirrored line.
  std::string suffix;
  bool fine = false;
  const Use* use = nullptr;
  int depth = 0;
  /// How many times the lines around this one make it.
  double copies = 1;
};

}  // namespace

/// Runs the lines of one model.
class Library::Builder {
 public:
  Builder(const Library& library, const std::string& name) : _library(library) {
    _model.name = name;
    _model.parts.push_back({.name = name.substr(name.rfind('/') + 1)});
  }

  Model Build(const Statement& header) {
    _model.where = header.where;
    Run(header, Scope(_library._palette, _dice), {});
    for (const auto& [name, color] : _library._palette) {
      if (_recipe.find(name) != std::string::npos) _recipe += fmt::format(" {} {} {}", color.r, color.g, color.b);
    }
    _model.fingerprint = std::hash<std::string>()(_recipe);
    return std::move(_model);
  }

 private:
  void RunAll(const std::vector<Statement>& lines, const Scope& scope, const Place& place) {
    for (const Statement& line : lines) Run(line, scope, place);
  }

  /// Runs a line once for each of its repeats and mirror images.
  void Run(const Statement& line, const Scope& outer, Place place) try {
    if (++place.depth > kDeepestNesting) throw std::invalid_argument("a piece uses itself");
    place.fine |= line.Option("fine") != nullptr;
    _recipe += fmt::format("\n{} {}", place.depth, line.text);
    const ShapeReader reader(line, outer);
    const bool ring = line.Option("ring");
    const bool mirror = line.Option("mirror");
    const int count = static_cast<int>(reader.Number(ring ? "ring" : "repeat", 1));
    if (count < 0 || count > kMostRepeats) {
      throw std::invalid_argument(fmt::format("'{}' is a count from 0 to {}", ring ? "ring" : "repeat", kMostRepeats));
    }
    place.copies *= count * (mirror ? 2 : 1);
    if (place.copies > kMostMade) {
      throw std::invalid_argument(fmt::format(
          "with the repeats around it, this line makes {:.0f} copies, and a model makes at most {:.0f} copies of its "
          "lines",
          place.copies, kMostMade));
    }
    for (int i = 0; i < count; ++i) {
      Mat4 repeat = glm::translate(Mat4(1), reader.Vector("step", Vec3(0)) * static_cast<float>(i));
      if (ring) repeat = glm::rotate(repeat, 2 * engine::kPi * i / count, reader.Axis("about"));
      for (float side = 1; side >= (mirror ? -1 : 1); side -= 2) {
        Scope scope = outer.Inner();
        if (ring || line.Option("repeat")) scope.Set("i", static_cast<float>(i));
        Place copy = place;
        copy.placement = glm::scale(place.placement, Vec3(side, 1, 1)) * repeat;
        if (mirror) {
          scope.Set("side", side);
          copy.suffix = side > 0 ? "R" : "L";
        }
        RunOnce(line, scope, copy);
      }
    }
  } catch (const std::invalid_argument& fault) {
    line.where.Fail(fmt::format("{} (in model {})", fault.what(), _model.name));
  }

  void RunOnce(const Statement& line, Scope& scope, Place place) {
    if (++_made > kMostMade) {
      throw std::invalid_argument(fmt::format(
          "with this line the model passes {0:.0f} copies of its lines made, and a model makes at most {0:.0f} copies "
          "of its lines",
          kMostMade));
    }
    for (const auto& [name, text] : line.settings) scope.Set(name, text);
    const ShapeReader reader(line, scope);
    if (reader.Number("if", 1) == 0) return;
    place.placement *= reader.Placement();

    if (line.verb == "use") return RunPiece(line, reader.Name(), scope, place);
    if (line.verb == "slot") return RunSlot(line, scope, place);
    if (line.verb == "part") {
      AddPart(reader.Name(), line.Option("tag") ? reader.Word("tag") : "", place);
    } else if (line.verb == "model" && place.depth == 1) {
      _model.scenery = line.Option("scenery");
      if (const auto* view = line.Option("portrait")) {
        const std::vector<float> angles = scope.Numbers(*view, 2, 2);
        _model.portrait = Vec2(angles[0], angles[1]);
      }
    } else if (std::optional<Shape> shape = reader.AsShape(place.placement)) {
      shape->part = place.part;
      shape->fine = place.fine;
      shape->seed = static_cast<int>(_model.shapes.size());
      _model.shapes.push_back(std::move(*shape));
    } else if (const std::optional<Stain> stain = reader.AsStain(place.placement)) {
      _model.stains.push_back(*stain);
    } else if (const std::optional<Ground> ground = reader.AsGround()) {
      _model.ground = ground;
    } else if (line.verb != "group") {
      throw std::invalid_argument(fmt::format("'{}' is no shape", line.verb));
    }
    RunAll(line.children, scope, place);
  }

  void AddPart(const std::string& name, const std::string& tag, Place& place) {
    _model.parts.push_back({name + place.suffix, tag, place.part, place.placement[3]});
    place.part = static_cast<int>(_model.parts.size()) - 1;
  }

  void RunPiece(const Statement& line, const std::string& name, Scope& scope, Place place) {
    const auto piece = _library._pieces.find(name);
    if (piece == _library._pieces.end()) throw std::invalid_argument(fmt::format("no piece is called '{}'", name));
    _recipe += piece->second.text;
    for (const auto& [setting, text] : piece->second.settings) {
      const auto given = std::ranges::find(line.settings, setting, [](const auto& pair) { return pair.first; });
      if (given == line.settings.end()) scope.Set(setting, text);
    }
    const Use use{line, place.use};
    place.use = &use;
    const size_t handed = _handed.size();
    for (const Statement& child : line.children) _handed.push_back({&child, false});
    RunAll(piece->second.children, scope, place);
    for (; _handed.size() > handed; _handed.pop_back()) {
      const auto& [child, taken] = _handed.back();
      if (!taken) child->where.Fail(fmt::format("the piece '{}' has no slot for this", name));
    }
  }

  /// `slot x` takes the lines under `into x`; a nameless slot takes all the others. Its own lines are the fallback.
  void RunSlot(const Statement& slot, const Scope& scope, Place place) {
    if (!place.use) throw std::invalid_argument("a slot belongs in a piece");
    const Place fallback = place;
    const Statement& user = std::exchange(place.use, place.use->outer)->line;
    bool filled = false;
    for (const Statement& child : user.children) {
      const bool named = child.verb == "into";
      if (named ? child.arguments != slot.arguments : !slot.arguments.empty()) continue;
      filled = true;
      for (auto& [line, taken] : _handed) taken |= line == &child;
      named ? RunAll(child.children, scope, place) : Run(child, scope, place);
    }
    if (!filled) RunAll(slot.children, scope, fallback);
  }

  const Library& _library;
  Model _model;
  std::minstd_rand _dice;
  /// The lines handed to the pieces now being built, and whether a slot has taken each.
  std::vector<std::pair<const Statement*, bool>> _handed;
  /// Everything the model was made from.
  std::string _recipe;
  /// The lines made so far, every copy counted.
  double _made = 0;
};

void Library::Add(const engine::Value& file) {
  for (const auto& [key, body] : file.AsMap()) {
    if (key == "palette") {
      for (const auto& [name, value] : body.AsMap()) {
        const engine::Color color = value.AsColor();
        if (!_palette.emplace(name, Vec3(color.r, color.g, color.b)).second) value.Fail("this colour exists already");
      }
      continue;
    }
    const Statement header(key, body, body);
    if ((header.verb != "piece" && header.verb != "model") || header.arguments.size() != 1) {
      body.Fail(fmt::format("'{}' should be 'palette', 'piece NAME' or 'model NAME'", key));
    }
    if (!(header.verb == "piece" ? _pieces : _models).emplace(header.arguments[0], header).second) {
      body.Fail(fmt::format("the {} '{}' exists already", header.verb, header.arguments[0]));
    }
  }
}

std::vector<std::string> Library::ModelNames() const {
  std::vector<std::string> names;
  for (const auto& [name, header] : _models) names.push_back(name);
  return names;
}

Model Library::Build(const std::string& name) const { return Builder(*this, name).Build(_models.at(name)); }

}  // namespace bake::model
