#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/type_name.h"
#include "engine/base/value.h"
#include "engine/time/date_time.h"

namespace engine {

class Object;

/// Where a value that is being read comes from.
struct ReadContext {
  /// The object from which references by name are looked up.
  Object* scope = nullptr;
  /// Content is strict: an unknown member is a mistake. Stored data is not: it may come from another version.
  bool strict = false;
};

/// During cloning: the copy of an object or component of the cloned tree, or null for one outside it.
using Remap = std::function<Tracked*(const Tracked*)>;

/// How a type is read from and written to a `Value`. To make a type usable as a field, specialise this with
///
///     static void Read(const Value& from, T& to, const ReadContext& context);   // fails with `from.Fail(...)`
///     static Value Write(const T& from);
///     static void Relink(T& copy, const Remap& remap);                          // only if it holds `Ref`s
template <class T>
struct Codec;

template <class T>
void Relink(T& copy, const Remap& remap) {
  if constexpr (requires { Codec<T>::Relink(copy, remap); }) Codec<T>::Relink(copy, remap);
}

template <class T>
Value ToValue(const T& from) {
  return Codec<T>::Write(from);
}

/// Fills `to`; members that the value lacks keep what they hold. Throws an `Error` on a value of the wrong kind.
template <class T>
void FromValue(const Value& from, T& to, const ReadContext& context = {}) {
  Codec<T>::Read(from, to, context);
}

template <class T>
T FromValue(const Value& from, const ReadContext& context = {}) {
  T result{};
  FromValue(from, result, context);
  return result;
}

/// The types whose codecs are in codec.cpp.
template <class T>
struct BasicCodec {
  static void Read(const Value& from, T& to, const ReadContext& context);
  static Value Write(const T& from);
};

template <class T, class... Choices>
concept OneOf = (std::same_as<T, Choices> || ...);

template <OneOf<bool, int, int64_t, float, double, std::string, Vec2, Vec3, Vec4, Quat, Color, DateTime, Value> T>
struct Codec<T> : BasicCodec<T> {};

/// Content may name an enumerator; it is written as its number.
template <class E>
requires std::is_enum_v<E>
struct Codec<E> {
  static void Read(const Value& from, E& to, const ReadContext&) {
    const auto named = from.IsString() ? EnumFromName<E>(from.AsString()) : static_cast<E>(from.AsInt());
    if (!named) from.Fail("'" + from.AsString() + "' is no " + TypeName<E>());
    to = *named;
  }
  static Value Write(E from) { return static_cast<int>(from); }
};

template <class T>
struct Codec<std::optional<T>> {
  static void Read(const Value& from, std::optional<T>& to, const ReadContext& context) {
    if (from.IsNull()) return to.reset();
    FromValue(from, to ? *to : to.emplace(), context);
  }
  static Value Write(const std::optional<T>& from) { return from ? ToValue(*from) : Value(); }
  static void Relink(std::optional<T>& copy, const Remap& remap) {
    if (copy) engine::Relink(*copy, remap);
  }
};

template <class Sequence>
struct SequenceCodec {
  using Item = typename Sequence::value_type;

  static Value Write(const Sequence& from) {
    Value::List items;
    for (const auto& item : from) items.push_back(ToValue<Item>(item));
    return items;
  }
  static void Relink(Sequence& copy, const Remap& remap) {
    if constexpr (!std::same_as<Item, bool>) {
      for (Item& item : copy) engine::Relink(item, remap);
    }
  }
};

/// A list replaces what the vector held.
template <class T>
struct Codec<std::vector<T>> : SequenceCodec<std::vector<T>> {
  static void Read(const Value& from, std::vector<T>& to, const ReadContext& context) {
    to.clear();
    for (const Value& item : from.AsList()) to.push_back(FromValue<T>(item, context));
  }
};

template <class T, size_t N>
struct Codec<std::array<T, N>> : SequenceCodec<std::array<T, N>> {
  static void Read(const Value& from, std::array<T, N>& to, const ReadContext& context) {
    if (from.AsList().size() != N) from.Fail("expected " + std::to_string(N) + " entries");
    for (size_t i = 0; i < N; ++i) FromValue(from.AsList()[i], to[i], context);
  }
};

/// Entries are added or overwritten by key. A key is a text, or a number written as one.
template <class Key, class T, class Order>
struct Codec<std::map<Key, T, Order>> {
  static void Read(const Value& from, std::map<Key, T, Order>& to, const ReadContext& context) {
    for (const auto& [name, member] : from.AsMap()) {
      Value key = std::same_as<Key, std::string> ? Value(name) : ParseJson(name).value_or(name);
      key.CopyOrigin(member);
      to[FromValue<Key>(key, context)] = FromValue<T>(member, context);
    }
  }
  static Value Write(const std::map<Key, T, Order>& from) {
    Value::Map members;
    for (const auto& [key, item] : from) members.emplace_back(ToValue(key).ToText(), ToValue(item));
    return members;
  }
  static void Relink(std::map<Key, T, Order>& copy, const Remap& remap) {
    for (auto& entry : copy) engine::Relink(entry.second, remap);
  }
};

/// The object that `path` names (see docs/content.md) or the first of its components that `accepts` takes.
Tracked* ResolveReference(const Value& path, const ReadContext& context, bool (*accepts)(Tracked*),
                          const std::type_info& pointerType);

/// A reference is authored as a path. It cannot be stored, and is written as null.
template <class T>
struct Codec<Ref<T>> {
  static void Read(const Value& from, Ref<T>& to, const ReadContext& context) {
    const auto accepts = [](Tracked* candidate) { return dynamic_cast<T*>(candidate) != nullptr; };
    to = Ref<Tracked>(ResolveReference(from, context, accepts, typeid(T*))).As<T>();
  }
  static Value Write(const Ref<T>&) { return {}; }
  static void Relink(Ref<T>& copy, const Remap& remap) {
    if (Tracked* twin = remap(dynamic_cast<const Tracked*>(copy.Get()))) copy = Ref<Tracked>(twin).As<T>();
  }
};

}  // namespace engine
