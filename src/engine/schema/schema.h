#pragma once

#include <bit>
#include <tuple>

#include "engine/schema/class_info.h"

namespace engine {

template <class T>
const ClassInfo& ClassOf();

template <class F>
inline constexpr FieldType kFieldType = {
    [](const Value& from, void* to, const ReadContext& context) { FromValue(from, *static_cast<F*>(to), context); },
    [](const void* from) { return ToValue(*static_cast<const F*>(from)); },
    [](const void* from, void* to) { *static_cast<F*>(to) = *static_cast<const F*>(from); },
    [](void* copy, const Remap& remap) { Relink(*static_cast<F*>(copy), remap); },
    [](const Value& from, const ReadContext& context) {
      if constexpr (std::is_default_constructible_v<F>) {
        F scratch{};
        FromValue(from, scratch, context);
      }
    }};

/// Lists a class's authored fields and its handlers, in `static void Describe(Schema<T>& schema)`. Templates, cloning,
/// button and animation-event bindings, data binding and stored JSON all work from this one list.
///
/// A class that adds nothing to its base needs no `Describe`; one that has its own names its base with `Base`.
template <class T>
class Schema {
 public:
  explicit Schema(ClassInfo& info) : _info(info) {}

  template <class B>
  Schema& Base() {
    _info.base = &ClassOf<B>();
    _info.toBase = [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); };
    _info.order = _info.base->order;
    return *this;
  }

  /// Replaces the name that content knows the class by.
  Schema& Named(const char* name) {
    _info.name = name;
    return *this;
  }

  Schema& Runs(FrameOrder order) {
    _info.order = order;
    return *this;
  }

  template <class F, class Owner>
  Schema& Field(const char* name, F Owner::*member, std::optional<Range> range = std::nullopt) {
    _info.fields.push_back({name, &kFieldType<F>, &Locate<F, Owner>, std::bit_cast<std::ptrdiff_t>(member), range});
    return *this;
  }

  /// The field last added names something that `check` resolves, in the object as read, failing at `value`'s line.
  Schema& Names(void (*check)(const T& self, const Value& value)) {
    _info.fields.back().names = [check](const void* self, const Value& value) {
      check(*static_cast<const T*>(self), value);
    };
    return *this;
  }

  /// The class looks up something by name in its object as read, not in a field of its own (a clip of the player it
  /// finds, a state of an animator), which `check` resolves, failing at the line of the class's members.
  Schema& LooksUp(void (*check)(const T& self, const Value& members)) {
    _info.looksUp.push_back(
        [check](const void* self, const Value& members) { check(*static_cast<const T*>(self), members); });
    return *this;
  }

  /// A method that content may bind. Its arguments, and its result if it has a codec, travel as values.
  template <class Result, class Owner, class... Args>
  Schema& Handler(const char* name, Result (Owner::*method)(Args...)) {
    return AddHandler<Args...>(name, method);
  }
  template <class Result, class Owner, class... Args>
  Schema& Handler(const char* name, Result (Owner::*method)(Args...) const) {
    return AddHandler<Args...>(name, method);
  }
  template <class Result, class... Args>
  Schema& Handler(const char* name, Result (*function)(Args...)) {
    return AddHandler<Args...>(name, [function](T&, Args... args) { return function(args...); });
  }

 private:
  template <class F, class Owner>
  static void* Locate(void* self, std::ptrdiff_t member) {
    return &(static_cast<T*>(self)->*std::bit_cast<F Owner::*>(member));
  }

  template <class... Args, class Method>
  Schema& AddHandler(const char* name, Method method) {
    const auto call = [method](void* self, [[maybe_unused]] std::span<const Value> values,
                               [[maybe_unused]] const ReadContext& context) -> Value {
      [[maybe_unused]] auto next = [&, index = size_t{0}]() mutable -> const Value& { return values[index++]; };
      std::tuple<std::decay_t<Args>...> arguments{FromValue<std::decay_t<Args>>(next(), context)...};
      if (!self) return {};
      const auto invoke = [&](auto&... each) { return std::invoke(method, *static_cast<T*>(self), each...); };
      if constexpr (std::is_constructible_v<Value, decltype(std::apply(invoke, arguments))>) {
        return std::apply(invoke, arguments);
      } else {
        std::apply(invoke, arguments);
        return {};
      }
    };
    _info.handlers.push_back({name, sizeof...(Args), call});
    return *this;
  }

  ClassInfo& _info;
};

template <class T>
concept Described = requires {
  &T::Describe;
};

namespace detail {

// `Owner` is the class whose `Describe` T has: T itself, or the base it inherits it from.
template <class T, class Owner>
void DescribeInto(Schema<T>& schema, void (*describe)(Schema<Owner>&)) {
  if constexpr (std::same_as<T, Owner>) {
    describe(schema);
  } else {
    schema.template Base<Owner>();
  }
}

template <class T>
ClassInfo MakeClassInfo() {
  ClassInfo info;
  info.name = TypeName<T>();
  if constexpr (Described<T>) {
    Schema<T> schema(info);
    DescribeInto(schema, &T::Describe);
  }
  if constexpr (std::is_base_of_v<Component, T>) {
    info.isInstance = [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; };
    if constexpr (std::is_default_constructible_v<T>) {
      info.create = [] { return std::unique_ptr<Component>(new T()); };
    }
  }
  return info;
}

}  // namespace detail

template <class T>
const ClassInfo& ClassOf() {
  static const ClassInfo info = detail::MakeClassInfo<T>();
  return info;
}

template <class... Classes>
void Register() {
  (RegisterClass(ClassOf<Classes>()), ...);
}

/// A plain record with a `Describe` is a map of its fields.
template <Described T>
struct Codec<T> {
  static void Read(const Value& from, T& to, const ReadContext& context) { ClassOf<T>().Read(&to, from, context); }
  static Value Write(const T& from) { return ClassOf<T>().Write(&from); }
  static void Relink(T& copy, const Remap& remap) { ClassOf<T>().Relink(&copy, remap); }
};

}  // namespace engine
