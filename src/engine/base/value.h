#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/math.h"

namespace engine {

/// A tree of plain data: what a content file or a JSON text holds. Maps keep their order, and a value that came from
/// a content file remembers its line, so that a complaint about it can point there.
class Value {
 public:
  using List = std::vector<Value>;
  using Map = std::vector<std::pair<std::string, Value>>;

  Value();
  Value(bool flag);
  template <std::integral T>
  Value(T number) : _data(static_cast<int64_t>(number)) {}
  Value(double number);
  /// Keeps the shortest decimal that reads back as `number`, so 0.1f is written "0.1".
  Value(float number);
  Value(const char* text);
  Value(std::string_view text);
  Value(std::string text);
  Value(List items);
  Value(Map members);
  Value(const Value&);
  Value(Value&&) noexcept;
  Value& operator=(const Value&);
  Value& operator=(Value&&) noexcept;
  ~Value();

  bool IsNull() const { return std::holds_alternative<std::monostate>(_data); }
  bool IsBool() const { return std::holds_alternative<bool>(_data); }
  bool IsInteger() const { return std::holds_alternative<int64_t>(_data); }
  bool IsNumber() const { return IsInteger() || std::holds_alternative<double>(_data); }
  bool IsString() const { return std::holds_alternative<std::string>(_data); }
  bool IsList() const { return std::holds_alternative<List>(_data); }
  bool IsMap() const { return std::holds_alternative<Map>(_data); }

  // Each of these throws an `Error` naming the value's origin when it is of another kind.
  bool AsBool() const;
  int AsInt() const;
  int64_t AsInt64() const;
  float AsFloat() const;
  double AsDouble() const;
  const std::string& AsString() const;
  /// A vector is a list of numbers, or one number for all its components.
  Vec2 AsVec2() const;
  Vec3 AsVec3() const;
  Vec4 AsVec4() const;
  /// A colour is a hex text, or a list of three or four channels.
  Color AsColor() const;
  /// Null reads as an empty list or map, and becomes one when written to.
  const List& AsList() const;
  List& AsList();
  const Map& AsMap() const;
  Map& AsMap();

  /// The member of that name, or none; also none when this is no map.
  const Value* Find(std::string_view key) const;
  Value* Find(std::string_view key);
  /// The member of that name, or null.
  const Value& operator[](std::string_view key) const;
  /// The member of that name; throws when it is missing.
  const Value& At(std::string_view key) const;
  /// Replaces the member where it stands, or appends it.
  Value& Set(std::string_view key, Value value);
  bool Erase(std::string_view key);
  /// Throws on the first member that is not one of `keys`.
  void ExpectOnly(std::initializer_list<std::string_view> keys) const;

  /// A text as it is, anything else as JSON.
  std::string ToText() const;

  void SetOrigin(std::string_view file, int line);
  void CopyOrigin(const Value& other);
  std::string_view File() const { return _file ? std::string_view(*_file) : std::string_view(); }
  int Line() const { return _line; }
  /// Throws an `Error` reading "file:line: problem".
  [[noreturn]] void Fail(std::string_view problem) const;

  bool operator==(const Value& other) const;

 private:
  [[noreturn]] void FailKind(std::string_view expected) const;

  std::variant<std::monostate, bool, int64_t, double, std::string, List, Map> _data;
  const std::string* _file = nullptr;  // interned
  int _line = 0;
};

/// A value of another kind than the one asked for, as "file:line: expected a number, found \"x\"". A field's reader
/// names the field in it.
class KindError : public Error {
 public:
  KindError(std::string where, std::string expected, std::string found)
      : Error("{}expected {}, found {}", where, expected, found),
        where(std::move(where)),
        expected(std::move(expected)),
        found(std::move(found)) {}

  /// "file:line: ", or nothing for a value that comes from no file.
  std::string where, expected, found;
};

/// None when the text is not valid JSON or nests deeper than `kMaxJsonDepth`.
std::optional<Value> ParseJson(std::string_view text);
/// A JSON text of content, each value with its line in `file`. Throws an `Error` that names the line and column of the
/// first fault, and also the second naming of a key that one object names twice, which a reader would take for the
/// first.
Value ReadJson(std::string_view text, std::string_view file);
/// Compact JSON. Numbers that JSON cannot hold are written as the texts "NaN", "Infinity" and "-Infinity".
std::string ToJson(const Value& value);
inline constexpr int kMaxJsonDepth = 64;

/// The binary form that baked content is stored in, origins included.
std::string Pack(const Value& value);
Value Unpack(std::string_view bytes);

}  // namespace engine
