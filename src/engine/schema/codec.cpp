/*
 * Turns basic field types into Values and back. BasicCodec hands each call to the Decode or Encode
 * overload for its type, so another type needs a conversion in both directions and an
 * instantiation at the end. The read context is ignored, so strict and lenient reading are alike
 * here.
 */
#include "engine/schema/codec.h"

namespace engine {
namespace {

constexpr std::string_view kStoredDateFormat = "yyyy-MM-ddTHH:mm:ss.fffZ";

void Decode(const Value& from, bool& to) { to = from.AsBool(); }
void Decode(const Value& from, int& to) { to = from.AsInt(); }
void Decode(const Value& from, int64_t& to) { to = from.AsInt64(); }
void Decode(const Value& from, float& to) { to = from.AsFloat(); }
void Decode(const Value& from, double& to) { to = from.AsDouble(); }
void Decode(const Value& from, Vec2& to) { to = from.AsVec2(); }
void Decode(const Value& from, Vec3& to) { to = from.AsVec3(); }
void Decode(const Value& from, Vec4& to) { to = from.AsVec4(); }
// A rotation is stored as three Euler angles, so one that is read and written again may show other
// angles for the same rotation.
void Decode(const Value& from, Quat& to) { to = FromEuler(from.AsVec3()); }
void Decode(const Value& from, Color& to) { to = from.AsColor(); }
void Decode(const Value& from, Value& to) { to = from; }

void Decode(const Value& from, std::string& to) {
  // Numbers and booleans are taken as their text, so a bare 5 gives "5", and null gives an empty
  // string.
  to = from.IsNull() ? "" : from.IsNumber() || from.IsBool() ? from.ToText() : from.AsString();
}

void Decode(const Value& from, DateTime& to) {
  const auto time = DateTime::Parse(from.AsString());
  if (!time) from.Fail("expected a date such as 2030-01-15T12:00:00");
  to = *time;
}

// Serves the types that convert to Value by themselves; the overloads below win for theirs, since
// a non-template is preferred on an equal match.
template <class T>
Value Encode(const T& from) {
  return from;
}
Value Encode(const Vec2& from) { return Value::List{from.x, from.y}; }
Value Encode(const Vec3& from) { return Value::List{from.x, from.y, from.z}; }
Value Encode(const Vec4& from) { return Value::List{from.x, from.y, from.z, from.w}; }
Value Encode(const Quat& from) { return Encode(ToEuler(from)); }
Value Encode(const Color& from) { return Value::List{from.r, from.g, from.b, from.a}; }
Value Encode(const DateTime& from) { return from.Format(kStoredDateFormat); }

}  // namespace

template <class T>
void BasicCodec<T>::Read(const Value& from, T& to, const ReadContext&) {
  Decode(from, to);
}

template <class T>
Value BasicCodec<T>::Write(const T& from) {
  return Encode(from);
}

// The member templates are defined only in this source, so other sources can link just the types
// instantiated here.
template struct BasicCodec<bool>;
template struct BasicCodec<int>;
template struct BasicCodec<int64_t>;
template struct BasicCodec<float>;
template struct BasicCodec<double>;
template struct BasicCodec<std::string>;
template struct BasicCodec<Vec2>;
template struct BasicCodec<Vec3>;
template struct BasicCodec<Vec4>;
template struct BasicCodec<Quat>;
template struct BasicCodec<Color>;
template struct BasicCodec<DateTime>;
template struct BasicCodec<Value>;

}  // namespace engine
