/*
 * Turns YAML text into engine values that know their file and line. LoadFilledYaml calls LoadYaml,
 * which shortens the file name and calls ParseYaml; Convert then walks the parsed nodes, with
 * ConvertScalar choosing the type of each scalar. Syntax errors from yaml-cpp become engine
 * errors.
 */
#include "bake/yaml.h"

#include <yaml-cpp/yaml.h>

#include <charconv>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace bake {
namespace {

using engine::Value;

// The whole text must be the number: "12px" leaves a rest and gives nothing, as does a number too
// large for the type.
template <class Number>
std::optional<Number> ParseNumber(const std::string& text) {
  Number number{};
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, number);
  return result.ec == std::errc() && result.ptr == end ? std::optional(number) : std::nullopt;
}

Value ConvertScalar(const YAML::Node& node) {
  const std::string& text = node.Scalar();
  // yaml-cpp tags quoted scalars "!", so "12" in quotes stays text.
  const bool quoted = node.Tag() == "!";
  if (quoted) return text;
  if (text == "true" || text == "false") return text == "true";
  // "07" is a name, as in a numbered file; it would not survive the trip through a number.
  if (text.size() > 1 && text[0] == '0' && text[1] != '.') return text;
  if (const auto integer = ParseNumber<int64_t>(text)) return *integer;
  // Integers too large for 64 bits end up here as reals. "inf" and "nan" parse too, and the finite
  // check keeps them as text.
  if (const auto real = ParseNumber<double>(text); real && std::isfinite(*real)) return *real;
  return text;
}

Value Convert(const YAML::Node& node, std::string_view fileName) {
  Value value;
  if (node.IsScalar()) {
    value = ConvertScalar(node);
  } else if (node.IsSequence()) {
    Value::List& items = value.AsList();
    for (const auto& item : node) items.push_back(Convert(item, fileName));
  } else if (node.IsMap()) {
    Value::Map& members = value.AsMap();
    for (const auto& pair : node) {
      Value member = Convert(pair.second, fileName);
      // A missing value takes the line of its key, so that a complaint about it points at
      // something written.
      if (member.IsNull()) member.SetOrigin(fileName, pair.first.Mark().line + 1);
      if (value.Find(pair.first.Scalar())) member.Fail(fmt::format("'{}' is given twice", pair.first.Scalar()));
      members.emplace_back(pair.first.Scalar(), std::move(member));
    }
  }
  value.SetOrigin(fileName, node.Mark().line + 1);
  return value;
}

}  // namespace

Value ParseYaml(const std::string& text, std::string_view fileName) {
  try {
    return Convert(YAML::Load(text), fileName);
  } catch (const YAML::Exception& error) {
    throw engine::Error("{}:{}: {}", fileName, error.mark.line + 1, error.msg);
  }
}

Value LoadYaml(const std::string& path) {
  const auto text = engine::ReadFile(path);
  if (!text) throw engine::Error("cannot read {}", path);
  // Baked files carry this name, and should not say where the checkout was.
  const size_t content = path.rfind("/content/");
  // "/work/content/theme.yaml" becomes "content/theme.yaml"; the last such folder in the path
  // counts.
  return ParseYaml(*text, content == std::string::npos ? path : path.substr(content + 1));
}

Value LoadFilledYaml(const std::string& path, std::string_view complaint) {
  Value document = LoadYaml(path);
  // An empty document has no mark of its own, and its line would come out as 0.
  if (document.Line() < 1) document.SetOrigin(document.File(), 1);
  if (!document.IsMap() || document.AsMap().empty()) document.Fail(complaint);
  return document;
}

}  // namespace bake
