/*
 * Turns JSON text into `Value` trees and back. The parser reports each token as an event, and
 * `ValueBuilder` places the value in the innermost open container. `ParseJson` uses the plain
 * builder and answers failure with an empty optional. `ReadJson` feeds the same builder through an
 * iterator that notes how far the parser has read, so that values get their lines and errors name
 * a place. Writing goes through `Convert`, which copies the tree into the library's own type.
 */
#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/value.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

/// Builds a `Value` from the parser's events, refusing to nest deeper than the limit.
class ValueBuilder : public Json::json_sax_t {
 public:
  ValueBuilder() = default;
  /// Gives each value its line in `file`, where `*reached` is the last byte of `text` that the parser has read.
  ValueBuilder(std::string_view text, const char* const* reached, std::string_view file)
      : _text(text), _reached(reached), _file(file) {}

  // Moves the tree out, so it is called once, after the parse has succeeded.
  Value Take() { return std::move(_root); }
  /// The first key that an object names twice, as "file:line: ...".
  const std::string& Repeated() const { return _repeated; }
  /// The line and column of the byte at `position`, from 1.
  std::pair<int, int> LineAndColumn(size_t position) {
    // The count goes on from where the last call stopped, so the text is scanned once however many
    // values ask for their line. Positions must therefore come in rising order, or the line would
    // be too late. The column counts bytes, not characters.
    Advance(position);
    return {_line, static_cast<int>(position - _lineStart) + 1};
  }

  bool null() override { return Add({}); }
  bool boolean(bool flag) override { return Add(flag); }
  bool number_integer(int64_t number) override { return Add(number); }
  bool number_unsigned(uint64_t number) override {
    // 9223372036854775808 is one more than an int64_t holds, so it becomes a double instead of
    // wrapping to a negative number.
    return std::in_range<int64_t>(number) ? Add(number) : Add(static_cast<double>(number));
  }
  bool number_float(double number, const std::string&) override { return Add(number); }
  bool string(std::string& text) override { return Add(std::move(text)); }
  bool binary(Json::binary_t&) override { return false; }
  bool key(std::string& name) override {
    _key = std::move(name);
    // The new member is placed only after this event, so whatever is found here came earlier in
    // the same object. Without positions, as in `ParseJson`, the lookup is skipped and repeats
    // pass.
    const Value* earlier = _reached && !_open.empty() ? _open.back()->Find(_key) : nullptr;
    if (earlier && _repeated.empty()) {
      _repeated = fmt::format("{}:{}: \"{}\" is given on line {} already, and only the last would count", _file,
                              LineAndColumn(Reached()).first, _key, earlier->Line());
    }
    return true;
  }
  bool start_object(size_t) override { return Open(Value::Map()); }
  bool start_array(size_t) override { return Open(Value::List()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  /// Where the token just read ends: past what the parser looks at beyond a number.
  size_t Reached() const {
    // A number ends only when the parser has seen the character after it. In "[12,", the last byte
    // read at that moment is the ',' at 3, and stepping back gives the '2' at 2. Strings and
    // opening brackets end on a character outside the set, so they stay where they are.
    size_t at = static_cast<size_t>(*_reached - _text.data());
    while (at > 0 && std::string_view(" \t\r\n,]}:").find(_text[at]) != std::string_view::npos) --at;
    return at;
  }
  void Advance(size_t position) {
    for (; _cursor < position && _cursor < _text.size(); ++_cursor) {
      if (_text[_cursor] == '\n') _line += 1, _lineStart = _cursor + 1;
    }
  }

  // Stores the value and returns it where it now lives, so that `Open` can keep its address. With
  // nothing open, the value is the root.
  Value& Place(Value value) {
    if (_reached) value.SetOrigin(_file, LineAndColumn(Reached()).first);
    if (_open.empty()) return _root = std::move(value);
    Value& parent = *_open.back();
    return parent.IsMap() ? parent.Set(_key, std::move(value)) : parent.AsList().emplace_back(std::move(value));
  }
  bool Add(Value value) {
    Place(std::move(value));
    return true;
  }
  bool Open(Value container) {
    // The kept address stays good because a container grows only while it is the innermost one:
    // its parent takes no new item, and so moves none, until `Close` has popped it.
    _open.push_back(&Place(std::move(container)));
    // False stops the parser without a call to `parse_error`, which is how `ReadJson` tells too
    // deep a text from a syntax error.
    return _open.size() <= kMaxJsonDepth;
  }
  bool Close() {
    _open.pop_back();
    return true;
  }

  Value _root;
  // The containers not yet closed, outermost first; they point into `_root`.
  std::vector<Value*> _open;
  std::string _key;
  std::string_view _text;
  // Null when no positions are wanted; then values get no origin and repeated keys are not looked
  // for.
  const char* const* _reached = nullptr;
  std::string_view _file;
  std::string _repeated;
  size_t _cursor = 0, _lineStart = 0;
  int _line = 1;
};

/// Reads a text, noting the last byte that it has handed out.
struct CountingIterator {
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  // Reading a byte also records its address. Copies share `reached`, so the record holds whichever
  // copy the parser advances.
  reference operator*() const { return *(*reached = at); }
  CountingIterator& operator++() { return ++at, *this; }
  CountingIterator operator++(int) { return {at++, reached}; }
  bool operator==(const CountingIterator& other) const { return at == other.at; }

  const char* at;
  const char** reached;
};

Json Convert(const Value& value) {
  if (value.IsNull()) return nullptr;
  if (value.IsBool()) return value.AsBool();
  // Integers come before the general number case, since a double cannot hold each of them:
  // 9007199254740993 would turn into 9007199254740992.
  if (value.IsInteger()) return value.AsInt64();
  if (value.IsString()) return value.AsString();
  if (value.IsNumber()) {
    const double number = value.AsDouble();
    if (std::isfinite(number)) return number;
    // JSON has no such numbers, and the library would write null for them; as strings they stay
    // distinct.
    return std::isnan(number) ? "NaN" : number > 0 ? "Infinity" : "-Infinity";
  }
  if (value.IsList()) {
    Json list = Json::array();
    for (const Value& item : value.AsList()) list.push_back(Convert(item));
    return list;
  }
  Json map = Json::object();
  for (const auto& [name, member] : value.AsMap()) map[name] = Convert(member);
  return map;
}

/// What the parser says, as "syntax error while parsing object - unexpected ','; expected string literal", in the
/// words of someone who writes the text by hand.
std::string InPlainWords(std::string_view detail) {
  // The tests below look for parts of the message and the first match wins, so the narrow ones
  // stand before the broad ones: "object key - unexpected '}'" must precede "object key".
  const auto says = [&](std::string_view part) { return detail.find(part) != detail.npos; };
  // This must come before the test for "expected end of input", which is contained in this phrase.
  if (says("unexpected end of input")) return "the text ends before all that it opens is closed";
  if (says("control character U+000A")) return "a text's closing quote is missing on this line";
  if (says("invalid literal"))
    return "this is no value: a text goes in double quotes, and true, false and null in small letters";
  if (says("invalid number")) return "this is no number";
  if (says("expected end of input")) return "this comes after the end: what comes before closes once too often";
  if (says("object key - unexpected '}'")) return "a comma too many before the '}'";
  if (says("parsing value - unexpected ']'")) return "a comma too many before the ']'";
  if (says("parsing value - unexpected ','")) return "a comma too many, or a value missing before it";
  if (says("object key")) return "a key goes in double quotes here";
  if (says("expected ':'")) return "a key needs a ':' before its value";
  if (says("expected '}'") || says("expected ']'")) return "a comma is missing before this, or a bracket is left open";
  return fmt::format("this is no JSON ({})", detail);
}

}  // namespace

// Syntax errors and too deep nesting both give an empty result, with no reason attached.
std::optional<Value> ParseJson(std::string_view text) {
  ValueBuilder builder;
  if (!Json::sax_parse(text, &builder)) return std::nullopt;
  return builder.Take();
}

Value ReadJson(std::string_view text, std::string_view file) {
  // Starts at the first byte, so that the offset is valid even if the parser reads nothing.
  const char* reached = text.data();
  struct Reader : ValueBuilder {
    using ValueBuilder::ValueBuilder;
    // Keeps the message instead of throwing through the parser; `ReadJson` throws it once the
    // parse has returned.
    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& error) override {
      // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error while parsing ..."
      const std::string_view what = error.what();
      // Skips the library's own prefix, up to the ": " after the column. If the message has
      // another form, it is passed on whole.
      const size_t column = what.find("column ");
      const size_t detail = column == what.npos ? what.npos : what.find(": ", column);
      // The parser counts the bytes it has read, so the offending one is at one less; a count of 0
      // stays 0.
      const auto [line, at] = LineAndColumn(position > 0 ? position - 1 : 0);
      fault = fmt::format("{}:{}:{}: {}", file, line, at,
                          InPlainWords(detail == what.npos ? what : what.substr(detail + 2)));
      return false;
    }
    std::string_view file;
    std::string fault;
  } reader(text, &reached, file);
  reader.file = file;
  const CountingIterator begin{text.data(), &reached}, end{text.data() + text.size(), &reached};
  const bool whole = Json::sax_parse(begin, end, &reader);
  // The order matters: a syntax error also leaves `whole` false, so only a failure without a fault
  // means the depth limit. Repeated keys are reported last, for a text that is otherwise complete.
  if (!reader.fault.empty()) throw Error("{}", reader.fault);
  if (!whole) {
    const auto [line, at] = reader.LineAndColumn(static_cast<size_t>(reached - text.data()));
    throw Error("{}:{}:{}: this nests deeper than {}", file, line, at, kMaxJsonDepth);
  }
  if (!reader.Repeated().empty()) throw Error("{}", reader.Repeated());
  return reader.Take();
}

// Writes one compact line. Bytes that are not valid UTF-8 become the replacement character, where
// the library's default would throw.
std::string ToJson(const Value& value) { return Convert(value).dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace engine
