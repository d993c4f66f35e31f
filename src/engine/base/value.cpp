/*
 * Holds one node of a data tree as a variant and converts it on request, complaining with the
 * place it was read from. The constructors fix the kind; the `As` readers check it and end in
 * `FailKind` when it does not fit. `AsInt` builds on `AsInt64`, and `AsFloat` on `AsDouble`, so
 * the rules for numbers sit in those two. Map members stand in a plain vector, so a lookup by key
 * is a linear search that takes the first match.
 */
#include "engine/base/value.h"

#include <charconv>
#include <limits>
#include <mutex>
#include <set>
#include <utility>

#include "engine/base/log.h"

namespace engine {
namespace {

// A set's nodes do not move when it grows and no name is erased, so the pointers handed out stay
// valid while the set lives. The lock lets several threads intern at once.
const std::string* Intern(std::string_view name) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> names;
  const std::lock_guard lock(mutex);
  const auto found = names.find(name);
  return found != names.end() ? &*found : &*names.emplace(name).first;
}

// A plain widening of 0.1f would give about 0.100000001490116. Printing the float's shortest
// digits, "0.1", and reading those as a double gives the double nearest to 0.1 instead.
double ShortestDecimal(float number) {
  if (!std::isfinite(number)) return number;
  char digits[32];
  double widened = number;
  std::from_chars(digits, std::to_chars(digits, std::end(digits), number).ptr, widened);
  return widened;
}

template <class V>
V ReadVector(const Value& value) {
  if (value.IsNumber()) return V(value.AsFloat());
  if (!value.IsList() || std::ssize(value.AsList()) != V::length()) {
    value.Fail(fmt::format("expected {} numbers, found {}", V::length(), ToJson(value)));
  }
  V vector;
  for (int i = 0; i < V::length(); ++i) vector[i] = value.AsList()[i].AsFloat();
  return vector;
}

}  // namespace

Value::Value() = default;
Value::Value(bool flag) : _data(flag) {}
Value::Value(double number) : _data(number) {}
Value::Value(float number) : _data(ShortestDecimal(number)) {}
Value::Value(const char* text) : _data(std::string(text)) {}
Value::Value(std::string_view text) : _data(std::string(text)) {}
Value::Value(std::string text) : _data(std::move(text)) {}
Value::Value(List items) : _data(std::move(items)) {}
Value::Value(Map members) : _data(std::move(members)) {}
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value::~Value() = default;

// Both assignments go through a temporary, so that a value may be assigned one of its own members.
Value& Value::operator=(const Value& other) { return *this = Value(other); }

Value& Value::operator=(Value&& other) noexcept {
  // The origin is copied first because `other` may live inside `_data` and be destroyed when
  // `_data` is replaced below. The local `data` keeps its contents alive through that.
  CopyOrigin(other);
  auto data = std::move(other._data);
  _data = std::move(data);
  return *this;
}

bool Value::operator==(const Value& other) const {
  // An integer and a double compare by number, so 2 equals 2.0, also within lists and maps, whose
  // items come back through this operator. Origins do not count, but the order of a map's members
  // does.
  if (IsNumber() && other.IsNumber() && IsInteger() != other.IsInteger()) return AsDouble() == other.AsDouble();
  return _data == other._data;
}

bool Value::AsBool() const {
  if (!IsBool()) FailKind("true or false");
  return std::get<bool>(_data);
}

int Value::AsInt() const {
  const int64_t number = AsInt64();
  if (!std::in_range<int>(number)) FailKind("a 32-bit number");
  return static_cast<int>(number);
}

int64_t Value::AsInt64() const {
  if (IsInteger()) return std::get<int64_t>(_data);
  const double* number = std::get_if<double>(&_data);
  // 3.0 passes and 3.5 does not. NaN fails the first comparison, as it differs even from itself,
  // and infinity fails the second. The limit of 2^63 keeps the cast below in range.
  if (!number || *number != std::floor(*number) || std::abs(*number) >= 0x1p63) FailKind("a whole number");
  return static_cast<int64_t>(*number);
}

float Value::AsFloat() const {
  constexpr double kLargest = std::numeric_limits<float>::max();
  const double number = AsDouble();
  // Casting a finite double beyond float's range is undefined, so 1e300 becomes the largest float.
  // Infinity and NaN pass through unchanged.
  return static_cast<float>(std::isfinite(number) ? std::clamp(number, -kLargest, kLargest) : number);
}

double Value::AsDouble() const {
  if (IsInteger()) return static_cast<double>(std::get<int64_t>(_data));
  if (IsNumber()) return std::get<double>(_data);
  // These are the texts that `ToJson` writes for numbers JSON cannot hold, so such numbers survive
  // a round trip. Any other text is refused, even "12".
  if (const auto* text = std::get_if<std::string>(&_data)) {
    if (*text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (*text == "Infinity") return std::numeric_limits<double>::infinity();
    if (*text == "-Infinity") return -std::numeric_limits<double>::infinity();
  }
  FailKind("a number");
}

const std::string& Value::AsString() const {
  if (!IsString()) FailKind("a text");
  return std::get<std::string>(_data);
}

Vec2 Value::AsVec2() const { return ReadVector<Vec2>(*this); }
Vec3 Value::AsVec3() const { return ReadVector<Vec3>(*this); }
Vec4 Value::AsVec4() const { return ReadVector<Vec4>(*this); }

Color Value::AsColor() const {
  if (IsList()) {
    // Three channels get an alpha of 1. A list of any other length goes to `AsVec4`, which throws
    // unless it has four.
    const Vec4 channels = AsList().size() == 3 ? Vec4(AsVec3(), 1) : AsVec4();
    return {channels.r, channels.g, channels.b, channels.a};
  }
  const auto color = IsString() ? Color::FromHex(AsString()) : std::nullopt;
  if (!color) FailKind("a colour such as \"#ff8800\" (in quotes)");
  return *color;
}

const Value::List& Value::AsList() const {
  static const List empty;
  if (IsNull()) return empty;
  if (!IsList()) FailKind("a list");
  return std::get<List>(_data);
}

Value::List& Value::AsList() {
  // Null must become a list before the cast below, or the caller would get write access to the
  // shared constant `empty`.
  if (IsNull()) _data = List();
  return const_cast<List&>(std::as_const(*this).AsList());
}

const Value::Map& Value::AsMap() const {
  static const Map empty;
  if (IsNull()) return empty;
  if (!IsMap()) FailKind("a map");
  return std::get<Map>(_data);
}

Value::Map& Value::AsMap() {
  if (IsNull()) _data = Map();
  return const_cast<Map&>(std::as_const(*this).AsMap());
}

const Value* Value::Find(std::string_view key) const {
  if (!IsMap()) return nullptr;
  for (const auto& [name, member] : AsMap()) {
    if (name == key) return &member;
  }
  return nullptr;
}

Value* Value::Find(std::string_view key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

const Value& Value::operator[](std::string_view key) const {
  // One shared null stands in for every missing member, so lookups can be chained through absent
  // maps. It carries no origin, so a complaint about it names no line; `At` reports the missing
  // key instead.
  static const Value null;
  const Value* member = Find(key);
  return member ? *member : null;
}

const Value& Value::At(std::string_view key) const {
  const Value* member = Find(key);
  if (!member) Fail(fmt::format("'{}' is missing", key));
  return *member;
}

Value& Value::Set(std::string_view key, Value value) {
  if (Value* member = Find(key)) return *member = std::move(value);
  // `Find` gives none for anything but a map, so null becomes a map here and every other kind
  // throws. The returned reference lasts only until the map's vector reallocates.
  return AsMap().emplace_back(key, std::move(value)).second;
}

bool Value::Erase(std::string_view key) {
  // The check for a map comes first so that erasing from null leaves it null instead of turning it
  // into an empty map.
  return IsMap() && std::erase_if(AsMap(), [key](const auto& member) { return member.first == key; }) > 0;
}

void Value::ExpectOnly(std::initializer_list<std::string_view> keys) const {
  for (const auto& [name, member] : AsMap()) {
    // The member itself fails, not the map, so the message points to the line of the unknown key's
    // value.
    if (std::ranges::find(keys, name) == keys.end()) member.Fail(fmt::format("unknown key '{}'", name));
  }
}

std::string Value::ToText() const { return IsString() ? AsString() : ToJson(*this); }

void Value::SetOrigin(std::string_view file, int line) {
  _file = Intern(file);
  _line = line;
}

void Value::CopyOrigin(const Value& other) {
  _file = other._file;
  _line = other._line;
}

void Value::Fail(std::string_view problem) const {
  if (_file) throw Error("{}:{}: {}", *_file, _line, problem);
  throw Error("{}", problem);
}

void Value::FailKind(std::string_view expected) const {
  constexpr size_t kLongestQuote = 60;
  throw KindError(_file ? fmt::format("{}:{}: ", *_file, _line) : "", std::string(expected),
                  ToJson(*this).substr(0, kLongestQuote));
}

}  // namespace engine
