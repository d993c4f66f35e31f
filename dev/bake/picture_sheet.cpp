#include "bake/picture_sheet.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <variant>

#include <fmt/ranges.h>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace bake {
namespace {

using engine::Error;
using engine::Vec2;

constexpr int kLargestPicture = 2032;

std::string Print(pugi::xml_node node) {
  std::ostringstream text;
  node.print(text, "", pugi::format_raw);
  return text.str();
}

std::vector<float> ReadNumbers(const char* text) {
  std::istringstream stream(text);
  std::vector<float> numbers;
  for (float number; stream >> number;) numbers.push_back(number);
  return numbers;
}

/// How a number of an attribute, or of a style property of that name, is written: a length may have a unit, a share
/// may be a percentage, and the build's own settings are plain numbers. A path's data, a list of points and a
/// transform hold plain numbers, each a place or a factor within the range of its attribute.
enum class Written { Length, Share, Plain, Path, Points, Transform };

/// A number that the renderer or the build reads from a picture, and the range that it takes as it is written: the
/// renderer ignores a number that it cannot read or a length below zero, clamps a share to 0 to 1, and draws a number
/// far beyond any picture's size wrong.
struct NumberAttribute {
  std::string_view name;
  Written written;
  double least;
  double most;
};

/// Far past the size of any picture, and still drawn true.
constexpr double kFarthest = 100000;
/// The most pixels that an ink line may reach, many times what any picture needs.
constexpr double kWidestOutline = 64;

constexpr NumberAttribute kNumbers[] = {
    {"width", Written::Length, 0, kFarthest},
    {"height", Written::Length, 0, kFarthest},
    {"r", Written::Length, 0, kFarthest},
    {"rx", Written::Length, 0, kFarthest},
    {"ry", Written::Length, 0, kFarthest},
    {"stroke-width", Written::Length, 0, kFarthest},
    {"font-size", Written::Length, 0, kFarthest},
    {"x", Written::Length, -kFarthest, kFarthest},
    {"y", Written::Length, -kFarthest, kFarthest},
    {"cx", Written::Length, -kFarthest, kFarthest},
    {"cy", Written::Length, -kFarthest, kFarthest},
    {"x1", Written::Length, -kFarthest, kFarthest},
    {"y1", Written::Length, -kFarthest, kFarthest},
    {"x2", Written::Length, -kFarthest, kFarthest},
    {"y2", Written::Length, -kFarthest, kFarthest},
    {"fx", Written::Length, -kFarthest, kFarthest},
    {"fy", Written::Length, -kFarthest, kFarthest},
    {"letter-spacing", Written::Length, -kFarthest, kFarthest},
    {"stroke-dashoffset", Written::Length, -kFarthest, kFarthest},
    {"opacity", Written::Share, 0, 1},
    {"fill-opacity", Written::Share, 0, 1},
    {"stroke-opacity", Written::Share, 0, 1},
    {"stop-opacity", Written::Share, 0, 1},
    {"offset", Written::Share, 0, 1},
    {"data-scale", Written::Plain, 0.01, 64},
    {"data-outline", Written::Plain, 0, kWidestOutline},
    {"data-drop", Written::Plain, 0, kWidestOutline},
    {"d", Written::Path, -kFarthest, kFarthest},
    {"points", Written::Points, -kFarthest, kFarthest},
    {"transform", Written::Transform, -kFarthest, kFarthest},
    {"gradientTransform", Written::Transform, -kFarthest, kFarthest},
    {"patternTransform", Written::Transform, -kFarthest, kFarthest},
};

const NumberAttribute* FindNumber(std::string_view name) {
  const auto found = std::ranges::find(kNumbers, name, &NumberAttribute::name);
  return found == std::end(kNumbers) ? nullptr : found;
}

/// Why `number` is not taken as it stands within the range of `attribute`, or nothing.
std::optional<std::string> Beyond(const NumberAttribute& attribute, double number) {
  if (number >= attribute.least && number <= attribute.most) return std::nullopt;
  return fmt::format("is beyond {} to {}, {}", attribute.least, attribute.most,
                     attribute.written == Written::Share ? "which the renderer would clamp it to"
                                                         : "the range in which it is drawn true");
}

/// The number that `value` is as `attribute` is written, or why the renderer or the build would not take it as it is.
std::variant<double, std::string> ReadNumber(const NumberAttribute& attribute, std::string_view value) {
  static const std::set<std::string_view> kUnits = {"", "px", "em", "ex", "%", "pt", "pc", "mm", "cm", "in"};
  const std::string text(value.substr(0, value.find_last_not_of(" \t\n\r") + 1));
  char* end = nullptr;
  double number = std::strtod(text.c_str(), &end);
  const std::string_view unit(end);
  const bool read = end != text.c_str() && (attribute.written == Written::Length  ? kUnits.contains(unit)
                                            : attribute.written == Written::Share ? unit.empty() || unit == "%"
                                                                                  : unit.empty());
  if (!read || !std::isfinite(number)) {
    return fmt::format(
        "is no {}, and {} as if it were not set", attribute.written == Written::Length ? "length" : "number",
        attribute.written == Written::Plain ? "the build would draw the picture" : "the renderer would draw the shape");
  }
  if (attribute.written == Written::Share && unit == "%") number /= 100;
  if (number < 0 && attribute.least == 0 && attribute.written == Written::Length) {
    return "is below zero, and the renderer would draw the shape as if it were not set";
  }
  if (const auto fault = Beyond(attribute, number)) return *fault;
  return number;
}

constexpr std::string_view kUnread = ", and the renderer would not draw the shape as written";

/// The numbers of a path's data, a list of points or a transform, read as the renderer reads them: why the list is not
/// as the renderer draws it, or nothing when each of its numbers is one within the range of `attribute`.
std::optional<std::string> ReadList(const NumberAttribute& attribute, std::string_view text) {
  size_t at = 0;
  const auto skip = [&] {
    while (at < text.size() && (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == ',')) ++at;
    return at < text.size();
  };
  const auto digits = [&] {
    const size_t start = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    return at > start;
  };
  // A number as SVG writes one: a sign, digits with or without a point, and an exponent; "nan" and "inf" are none.
  const auto number = [&]() -> std::optional<std::string> {
    const size_t start = at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    bool whole = digits();
    if (at < text.size() && text[at] == '.') ++at, whole = digits() || whole;
    if (!whole) {
      at = start;
      while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at])) && !std::strchr(",()", text[at]))
        ++at;
      return fmt::format("holds \"{}\" where a number belongs{}", text.substr(start, std::max<size_t>(at - start, 1)),
                         kUnread);
    }
    if (at + 1 < text.size() && (text[at] == 'e' || text[at] == 'E')) {
      const size_t mark = at++;
      if (text[at] == '+' || text[at] == '-') ++at;
      if (!digits()) at = mark;
    }
    const std::string written(text.substr(start, at - start));
    if (const auto fault = Beyond(attribute, std::strtod(written.c_str(), nullptr)))
      return fmt::format("holds {}, which {}", written, *fault);
    return std::nullopt;
  };
  const auto miscounted = [](std::string_view what, int count, const std::vector<int>& takes) {
    return fmt::format("has {} number{} for '{}', which takes {}{}", count, count == 1 ? "" : "s", what,
                       fmt::join(takes, " or "), kUnread);
  };

  if (attribute.written == Written::Points) {
    int count = 0;
    for (; skip(); ++count) {
      if (auto fault = number()) return fault;
    }
    if (count % 2) return fmt::format("has {} numbers, which are no pairs of x and y{}", count, kUnread);
    return std::nullopt;
  }

  if (attribute.written == Written::Path) {
    static const std::map<char, int> kTakes = {{'M', 2}, {'L', 2}, {'T', 2}, {'H', 1}, {'V', 1},
                                               {'C', 6}, {'S', 4}, {'Q', 4}, {'A', 7}, {'Z', 0}};
    char command = 0;
    int count = 0;
    const auto ended = [&]() -> std::optional<std::string> {
      if (!command) return std::nullopt;
      const int takes = kTakes.at(char(std::toupper(static_cast<unsigned char>(command))));
      if (takes == 0 ? count == 0 : count > 0 && count % takes == 0) return std::nullopt;
      return miscounted(std::string(1, command), count, {takes});
    };
    while (skip()) {
      const char next = text[at];
      if (const auto takes = kTakes.find(char(std::toupper(static_cast<unsigned char>(next)))); takes != kTakes.end()) {
        if (auto fault = ended()) return fault;
        if (!command && takes->first != 'M') return fmt::format("does not start with a move, 'M' or 'm'{}", kUnread);
        command = next, count = 0, ++at;
        continue;
      }
      if (!command) return fmt::format("does not start with a move, 'M' or 'm'{}", kUnread);
      // An arc's fourth and fifth numbers are flags, a single 0 or 1 each, that need nothing to part them.
      if ((command == 'A' || command == 'a') && (count % 7 == 3 || count % 7 == 4)) {
        if (next != '0' && next != '1')
          return fmt::format("holds \"{}\" where an arc's flag, 0 or 1, belongs{}", next, kUnread);
        ++at;
      } else if (auto fault = number()) {
        return fault;
      }
      ++count;
    }
    return ended();
  }

  static const std::map<std::string_view, std::vector<int>> kKinds = {
      {"matrix", {6}}, {"translate", {1, 2}}, {"scale", {1, 2}}, {"rotate", {1, 3}}, {"skewX", {1}}, {"skewY", {1}}};
  while (skip()) {
    const size_t start = at;
    while (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]))) ++at;
    const std::string_view kind = text.substr(start, at - start);
    const auto takes = kKinds.find(kind);
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    if (takes == kKinds.end() || at == text.size() || text[at] != '(') {
      return fmt::format("holds \"{}\", which is no transform{}", kind.empty() ? text.substr(start, 1) : kind, kUnread);
    }
    ++at;
    int count = 0;
    for (; skip() && text[at] != ')'; ++count) {
      if (auto fault = number()) return fault;
    }
    if (at == text.size()) return fmt::format("leaves the '(' of {} open{}", kind, kUnread);
    ++at;
    if (std::ranges::find(takes->second, count) == takes->second.end()) return miscounted(kind, count, takes->second);
  }
  return std::nullopt;
}

/// Checks the number of an attribute or style property that is one, at `where`.
void CheckNumber(std::string_view name, std::string_view value, const std::string& where) {
  const NumberAttribute* attribute = FindNumber(name);
  if (!attribute) return;
  if (attribute->written >= Written::Path) {
    if (const auto fault = ReadList(*attribute, value)) throw Error("{}: {} {}", where, name, *fault);
    return;
  }
  const auto number = ReadNumber(*attribute, value);
  if (const auto* fault = std::get_if<std::string>(&number))
    throw Error("{}: {}=\"{}\" {}", where, name, value, *fault);
}

/// Checks each `property: value` of a style, in a `style` attribute or in the rules of a `<style>` element.
void CheckStyle(std::string_view style, const std::string& where) {
  std::string declarations(style);
  std::ranges::replace(declarations, '{', ';');
  std::ranges::replace(declarations, '}', ';');
  std::istringstream parts(declarations);
  for (std::string part; std::getline(parts, part, ';');) {
    const size_t colon = part.find(':');
    if (colon == part.npos) continue;
    const auto trim = [](std::string_view text) {
      const size_t start = text.find_first_not_of(" \t\n\r");
      return start == text.npos ? std::string_view() : text.substr(start, text.find_last_not_of(" \t\n\r") + 1 - start);
    };
    const std::string_view name = trim(std::string_view(part).substr(0, colon));
    // A style writes a transform as CSS does, with units, which is not the attribute's form.
    if (const NumberAttribute* list = FindNumber(name); list && list->written >= Written::Path) continue;
    CheckNumber(name, trim(std::string_view(part).substr(colon + 1)), where);
  }
}

/// A setting of the build's own, which the check has already found to be one of its numbers when it is there.
float Number(pugi::xml_attribute attribute, float fallback) {
  if (!attribute) return fallback;
  return static_cast<float>(std::get<double>(ReadNumber(*FindNumber(attribute.name()), attribute.value())));
}

/// The node after `node` in document order, without leaving `top`.
pugi::xml_node NextInside(pugi::xml_node node, pugi::xml_node top) {
  if (node.first_child()) return node.first_child();
  for (; node && node != top; node = node.parent()) {
    if (node.next_sibling()) return node.next_sibling();
  }
  return {};
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

/// What the pictures of a file may use: each element of the shared files and of the file, and each child of a `<defs>`
/// by itself. A picture holds only the definitions that it names, and those that they name, and every style: were each
/// to hold them all, a file of many pictures would cost the square of its size to draw.
class Definitions {
 public:
  explicit Definitions(const std::string& text) {
    static const std::regex kName(R"((?:href=["']#([^"']+)["'])|(?:url\(#([^)]+)\)))");
    const std::string root = "<definitions>" + text + "</definitions>";
    pugi::xml_document document;
    document.load_buffer(root.data(), root.size());
    const auto add = [&](pugi::xml_node node, bool inDefinitions) {
      Definition& definition = _all.emplace_back();
      definition.text = inDefinitions ? "<defs>" + Print(node) + "</defs>" : Print(node);
      for (pugi::xml_node inner = node; inner; inner = NextInside(inner, node)) {
        if (inner.name() == std::string_view("style") && (_styles.empty() || _styles.back() != _all.size() - 1))
          _styles.push_back(_all.size() - 1);
        if (const char* id = inner.attribute("id").value(); *id) _definers.emplace(id, _all.size() - 1);
      }
      const std::string& written = definition.text;
      for (std::sregex_iterator name(written.begin(), written.end(), kName), end; name != end; ++name) {
        definition.names.insert((*name)[1].matched ? (*name)[1] : (*name)[2]);
      }
    };
    for (const pugi::xml_node node : document.first_child()) {
      if (node.name() != std::string_view("defs")) {
        add(node, false);
        continue;
      }
      for (const pugi::xml_node child : node) add(child, true);
    }
  }

  /// The definitions that what defines `id` needs, in the order in which they are written.
  std::string Used(const std::string& id) const {
    std::set<size_t> used(_styles.begin(), _styles.end());
    std::vector<std::string> names = {id};
    for (const size_t style : _styles) names.insert(names.end(), _all[style].names.begin(), _all[style].names.end());
    while (!names.empty()) {
      const auto definer = _definers.find(names.back());
      names.pop_back();
      if (definer == _definers.end() || !used.insert(definer->second).second) continue;
      names.insert(names.end(), _all[definer->second].names.begin(), _all[definer->second].names.end());
    }
    std::string text;
    for (const size_t definition : used) text += _all[definition].text;
    return text;
  }

 private:
  struct Definition {
    std::string text;
    std::set<std::string> names;
  };

  std::vector<Definition> _all;
  /// The definitions that hold a style, which applies to every picture.
  std::vector<size_t> _styles;
  /// The first definition of each id, which a reference finds.
  std::map<std::string, size_t> _definers;
};

/// An SVG file in which every symbol with `<variant>` children has become one symbol per variant.
class Sheet {
 public:
  Sheet(const std::string& file, const std::string& text) : _file(file) {
    // Where each line ends, as a line that names a place counts them, so that naming the place of each node of a
    // long file costs no more than reading it.
    for (size_t at = 0; at < text.size(); ++at) {
      if (text[at] == '\n' || (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n')))
        _ends.push_back(at);
    }
    const pugi::xml_parse_result parsed = _document.load_buffer(text.data(), text.size());
    if (!parsed) throw Error("{}: {}", Origin(parsed.offset), parsed.description());
    _root = _document.child("svg");
    if (!_root) throw Error("{}:1: the root element must be <svg>", file);

    // Where each node stands, while the text is as parsed: the expansion below moves the variants to new text.
    for (pugi::xml_node node = _root; node; node = NextInside(node, _root)) {
      _lines.emplace(node.internal_object(), Origin(node.offset_debug()));
    }
    const auto symbols = _root.children("symbol");
    for (const pugi::xml_node symbol : std::vector(symbols.begin(), symbols.end())) Expand(symbol);
  }

  std::string Contents() const {
    std::string contents;
    for (const pugi::xml_node child : _root) {
      if (child.name() != std::string_view("symbol")) {
        contents += Print(child);
        continue;
      }
      // As a plain group, a symbol that another one uses keeps its coordinates and is not clipped.
      contents += fmt::format("<defs><g id='{}'>", child.attribute("id").value());
      for (const pugi::xml_node shape : child) contents += Print(shape);
      contents += "</g></defs>";
    }
    return contents;
  }

  /// The renderer draws a `use` of an id that nothing defines as nothing, and a paint of one as black or white, without
  /// a word; so each reference must name an id of this file or of `library`, and each length must be one it takes.
  void CheckReferences(const std::string& library) const {
    static const std::regex kId(R"(\bid=["']([^"']+)["'])");
    static const std::regex kPaint(R"(url\(#([^)]+)\))");
    std::set<std::string> known;
    for (std::sregex_iterator id(library.begin(), library.end(), kId), end; id != end; ++id) known.insert((*id)[1]);
    for (const pugi::xml_node top : _root) {
      for (pugi::xml_node node = top; node; node = NextInside(node, top)) known.insert(node.attribute("id").value());
    }

    for (const pugi::xml_attribute attribute : _root.attributes()) {
      CheckNumber(attribute.name(), attribute.value(), WhereIs(_root, _root));
    }
    for (const pugi::xml_node top : _root) {
      for (pugi::xml_node node = top; node; node = NextInside(node, top)) {
        const auto refuse = [&](const std::string& id) {
          if (known.contains(id)) return;
          throw Error("{}: '#{}' names nothing in this file or in the shared files of its folders", WhereIs(node, top),
                      id);
        };
        for (const pugi::xml_attribute attribute : node.attributes()) {
          const std::string_view name = attribute.name();
          const std::string value = attribute.value();
          CheckNumber(name, value, WhereIs(node, top));
          if (name == "style") CheckStyle(value, WhereIs(node, top));
          if ((name == "href" || name == "xlink:href") && value.starts_with('#')) refuse(value.substr(1));
          for (std::sregex_iterator paint(value.begin(), value.end(), kPaint), end; paint != end; ++paint) {
            refuse((*paint)[1]);
          }
        }
        const std::string text =
            node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata ? node.value() : "";
        if (node.parent().name() == std::string_view("style")) CheckStyle(text, WhereIs(node.parent(), top));
        for (std::sregex_iterator paint(text.begin(), text.end(), kPaint), end; paint != end; ++paint) {
          refuse((*paint)[1]);
        }
      }
    }
  }

  std::vector<PictureSource> Pictures(const std::string& path, const std::string& library) const {
    const std::string contents = Contents();
    if (_symbols.empty()) {
      PictureSource picture = Describe(_root, path, Origin(0));
      picture.svg = Document(picture, _root, library, contents);
      return {picture};
    }
    std::vector<PictureSource> pictures;
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    const Definitions definitions(library + contents);
    for (const auto& [symbol, origin] : _symbols) {
      const std::string id = symbol.attribute("id").value();
      if (id.empty()) throw Error("{}: a symbol needs an id, which names its picture", origin);
      if (library.find(fmt::format(" id=\"{}\"", id)) != library.npos) {
        throw Error("{}: a shared file already has the id '{}'", origin, id);
      }
      if (id.starts_with('_')) continue;
      PictureSource& picture = pictures.emplace_back(Describe(symbol, folder + id, origin));
      picture.svg = Document(picture, symbol, definitions.Used(id), fmt::format("<use href='#{}'/>", id));
    }
    return pictures;
  }

 private:
  std::string Origin(ptrdiff_t offset) const {
    const size_t at = std::max<ptrdiff_t>(offset, 0);
    return fmt::format("{}:{}", _file, 1 + std::ranges::lower_bound(_ends, at) - _ends.begin());
  }

  /// Where a node stands in the text; a symbol written out for each of its variants is new text, and is named by where
  /// its source stands.
  std::string WhereIs(pugi::xml_node node, pugi::xml_node top) const {
    const auto line = _lines.find(node.internal_object());
    return line != _lines.end() ? line->second : std::ranges::find(_symbols, top, &Symbol::node)->origin;
  }

  void Expand(pugi::xml_node symbol) {
    const std::string origin = Origin(symbol.offset_debug());
    if (!symbol.attribute("viewBox")) symbol.append_attribute("viewBox") = _root.attribute("viewBox").value();
    if (!symbol.child("variant")) return _symbols.push_back({symbol, origin});

    pugi::xml_document variants;
    while (const pugi::xml_node variant = symbol.child("variant")) {
      variants.append_copy(variant);
      symbol.remove_child(variant);
    }
    symbol.attribute("id") = fmt::format("{}_{{name}}", symbol.attribute("id").value()).c_str();
    for (const pugi::xml_node variant : variants) {
      std::string text = Print(symbol);
      for (const pugi::xml_attribute setting : variant.attributes()) {
        ReplaceAll(text, fmt::format("{{{}}}", setting.name()), setting.value());
      }
      _root.append_buffer(text.data(), text.size());
      _symbols.push_back({_root.last_child(), origin});
    }
    _root.remove_child(symbol);
  }

  /// A setting of the picture, or else of its file.
  pugi::xml_attribute Setting(pugi::xml_node node, const char* name) const {
    return node.attribute(name) ? node.attribute(name) : _root.attribute(name);
  }

  PictureSource Describe(pugi::xml_node node, const std::string& name, const std::string& origin) const {
    const std::vector<float> view = ReadNumbers(node.attribute("viewBox").value());
    if (view.size() != 4) throw Error("{}: a picture needs a viewBox of four numbers", origin);
    std::vector<float> border = ReadNumbers(node.attribute("data-border").as_string("0"));
    if (border.size() == 1) border.resize(4, border[0]);
    if (border.size() != 4 || border[0] + border[2] >= view[2] || border[1] + border[3] >= view[3]) {
      throw Error("{}: data-border is one margin or 'left bottom right top', and must leave a middle", origin);
    }
    const float scale = Number(Setting(node, "data-scale"), 1);
    const Vec2 pixels = glm::round(Vec2(view[2], view[3]) * scale);
    if (std::min(pixels.x, pixels.y) < 1 || std::max(pixels.x, pixels.y) > kLargestPicture) {
      throw Error("{}: a picture's sides must be 1 to {} pixels; set data-scale", origin, kLargestPicture);
    }
    return {.name = name,
            .origin = origin,
            .size = {view[2], view[3]},
            .border = {border[0], border[1], border[2], border[3]},
            .pixelWidth = int(pixels.x),
            .pixelHeight = int(pixels.y),
            .outline = Number(Setting(node, "data-outline"), 0) * scale,
            .drop = Number(Setting(node, "data-drop"), 0) * scale};
  }

  static std::string Document(const PictureSource& picture, pugi::xml_node node, const std::string& definitions,
                              const std::string& body) {
    return fmt::format(
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='{}' height='{}' "
        "viewBox='{}' preserveAspectRatio='none'><defs>{}</defs>{}</svg>",
        picture.pixelWidth, picture.pixelHeight, node.attribute("viewBox").value(), definitions, body);
  }

  struct Symbol {
    pugi::xml_node node;
    std::string origin;
  };

  const std::string& _file;
  std::vector<size_t> _ends;
  pugi::xml_document _document;
  pugi::xml_node _root;
  std::vector<Symbol> _symbols;
  std::map<const void*, std::string> _lines;
};

}  // namespace

std::string ReadPictureLibrary(const std::string& file, const std::string& text) {
  return Sheet(file, text).Contents();
}

std::vector<PictureSource> ReadPictureSheet(const std::string& file, const std::string& path, const std::string& text,
                                            const std::string& library) {
  const Sheet sheet(file, text);
  sheet.CheckReferences(library);
  return sheet.Pictures(path, library);
}

void CheckPictureLibrary(const std::string& file, const std::string& text, const std::string& library) {
  Sheet(file, text).CheckReferences(library);
}

}  // namespace bake
